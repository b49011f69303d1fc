#include "results/recommend_texts.h"

CRecommendationTexts RecommendationTexts(const CWallRecommendation&, bool) {
    return {};
}
