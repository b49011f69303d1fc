/*
 * Builds the read-only Collector Specs and Air Handler Specs pages. CSpecTable turns a column list
 * into a group box: an optional picture on the left, then a grid with caption rows 0–1, unit row 2
 * and one row per wall (rows 3–6), each cell a QLabel named from the column's control ids. Each
 * page's Refresh fetches every text for the document in one call and writes it into cells, unit
 * labels and pictures by column position. Reordering a column list therefore also requires
 * changing the Unit indexes and text offsets used in Refresh.
 */
#include "ui/pages/wall_sheet_pages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "results/wall_sheets.h"
#include "ui/platform/pictures.h"

namespace halvo_ui {

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Captions are centred and do not wrap; the table turns wrapping on for column captions only.
QLabel* Caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(false);
    return l;
}

// Adjacent entries sharing a caption and both having `sub` merge under one spanning caption. Only
// the first entry of such a group places a unit label, so Unit(c) is null wherever unitId is 0.
// Refresh sets units 0, 2, 3 and 5 only.
const std::vector<CSpecColumn> kCollectorColumns = {
    {"Total Area", nullptr, 1412, {1423, 1426, 1429, 1433}},
    {"Porosity", nullptr, 0, {1441, 1445, 1448, 1450}},
    {"Depth", nullptr, 2053, {1458, 1461, 1464, 1467}},
    {"Height", "Collector", 2054, {1474, 1476, 1478, 1480}},
    {"Height", "Canopy", 0, {1485, 1487, 1490, 1493}},
    {"Width", "Collector", 2055, {1504, 1508, 1512, 1515}},
    {"Width", "Canopy", 0, {1529, 1534, 1538, 1541}},
};
// Refresh sets units 2 to 5, the entries with a unit id.
const std::vector<CSpecColumn> kDamperColumns = {
    {"Number of Bypass Dampers", nullptr, 0, {1557, 1610, 1612, 1614}},
    {"Type of Bypass Damper", nullptr, 0, {1569, 1611, 1613, 1615}},
    {"Damper Area", nullptr, 2056, {2060, 1021, 1025, 1030}},
    {"Bypass Temperature", nullptr, 2057, {1586, 1587, 1588, 1589}},
    {"Damper Width", nullptr, 2058, {1598, 1599, 1600, 1601}},
    {"Damper Height", nullptr, 2059, {1604, 1605, 1606, 1607}},
};
// Fan units 3 to 5 are set by CAirHandlerSpecsPage::Refresh.
const std::vector<CSpecColumn> kFanColumns = {
    {"Number", nullptr, 0, {1609, 1618, 1622, 1626}},
    {"Fan Efficency", nullptr, 0, {1603, 1619, 1623, 1627}},
    {"Motor Efficency", nullptr, 0, {1592, 1620, 1624, 1628}},
    {"Total\nFlow Rate", nullptr, 2031, {2076, 2077, 2078, 2079}},
    {"Power\n(ea. fan)", nullptr, 2061, {2063, 2064, 2065, 2066}},
    {"Press. Drop\n(ea. Fan)", nullptr, 2062, {1582, 1621, 1625, 1629}},
};
// Duct units 2 and 3 are set by Refresh.
const std::vector<CSpecColumn> kDuctColumns = {
    {"Number", nullptr, 0, {1557, 1610, 1612, 1614}},
    {"Type", nullptr, 0, {1569, 1611, 1613, 1615}},
    {"Length", nullptr, 2054, {1664, 1668, 1681, 1691}},
    {"Duct Area", nullptr, 1412, {1654, 1673, 1685, 1694}},
    {"Accessories", nullptr, 0, {1667, 1677, 1688, 1697}},
};

// A fixed-size, empty frame named from `id`; the caller supplies the pixmap.
QLabel* Picture(int id, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("id%1").arg(id));
    l->setFixedSize(kSpecPictureSize);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

CSpecTable::CSpecTable(const char* title, const std::vector<CSpecColumn>& columns, QWidget* picture,
                       QWidget* parent)
    : QWidget(parent) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    if (picture) {
        // The caller's picture widget is moved into the group box so it sits beside the grid.
        picture->setParent(box);
        row->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    row->addLayout(grid, 1);
    const int n = int(columns.size());
    // One unit slot and one cell slot per column; slots without a label stay null.
    m_units.assign(n, nullptr);
    for (auto& cells : m_cells) cells.assign(n, nullptr);
    // `c` advances by the width of each caption group, not by one.
    for (int c = 0; c < n;) {
        // A caption over several sub-captions spans them; its unit label too.
        int span = 1;
        // Worked example for kCollectorColumns at c = 3 ("Height"/"Collector"). c + 1 is
        // "Height"/"Canopy", so span becomes 2. c + 2 is "Width", which stops the loop. The
        // caption goes in row 0, grid column 4, spanning 2; unit 2054 goes in row 2 across both;
        // the sub captions take row 1 in columns 4 and 5; then c = 5.
        while (columns[c].sub && c + span < n && columns[c + span].sub &&
               QString(columns[c + span].caption) == columns[c].caption)
            ++span;
        // Long captions wrap between words rather than widen the page beyond a small screen.
        QLabel* caption = Caption(QString::fromUtf8(columns[c].caption), box);
        caption->setWordWrap(true);
        // Grid column 0 holds the wall labels, hence c + 1. A caption without sub captions fills
        // rows 0 and 1.
        grid->addWidget(caption, 0, c + 1, columns[c].sub ? 1 : 2, span);
        // Unit ids of later columns in a span are never read; the group's first column decides.
        if (columns[c].unitId) {
            m_units[c] = Caption(QString(), box);
            m_units[c]->setObjectName(QStringLiteral("id%1").arg(columns[c].unitId));
            grid->addWidget(m_units[c], 2, c + 1, 1, span);
        }
        for (int s = 0; s < span; ++s)
            if (columns[c + s].sub)
                grid->addWidget(Caption(QString::fromUtf8(columns[c + s].sub), box), 1, c + s + 1);
        c += span;
    }
    // Exactly four wall rows, matching the four ids in every CSpecColumn.
    for (int w = 0; w < 4; ++w) {
        grid->addWidget(new QLabel(QStringLiteral("Wall %1").arg(w + 1), box), w + 3, 0);
        for (int c = 0; c < n; ++c) {
            auto* cell = new QLabel(box);
            cell->setObjectName(QStringLiteral("id%1").arg(columns[c].ids[w]));
            cell->setAlignment(Qt::AlignCenter);
            cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            cell->setMinimumWidth(64);
            grid->addWidget(cell, w + 3, c + 1);
            m_cells[w][c] = cell;
        }
    }
}

CCollectorSpecsPage::CCollectorSpecsPage(QWidget* parent) : QWidget(parent) {
    m_configuration = Picture(1415, this);
    m_damper = Picture(1555, this);
    m_collector = new CSpecTable("Collector", kCollectorColumns, m_configuration, this);
    m_dampers = new CSpecTable("Bypass Dampers", kDamperColumns, m_damper, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_collector);
    layout->addWidget(m_dampers);
    layout->addStretch(1);
}

// Collector cells occupy the first entries of each text row, and damper cells start at
// kSpecDampers. A unit index here must belong to a column with a unit id, or Unit returns null.
void CCollectorSpecsPage::Refresh(const CHalvo98Doc& doc) {
    const CCollectorSpecTexts t = CollectorSpecTexts(doc);
    for (int w = 0; w < 4; ++w) {
        for (int c = 0; c < int(kCollectorColumns.size()); ++c)
            m_collector->Cell(w, c)->setText(Text(t.cells[w][c]));
        for (int c = 0; c < int(kDamperColumns.size()); ++c)
            m_dampers->Cell(w, c)->setText(Text(t.cells[w][kSpecDampers + c]));
    }
    const QString length = Text(t.lengthLabel), area = Text(t.areaLabel);
    m_collector->Unit(0)->setText(area);
    for (int c : {2, 3, 5}) m_collector->Unit(c)->setText(length);
    m_dampers->Unit(2)->setText(area);
    m_dampers->Unit(3)->setText(Text(t.tempLabel));
    m_dampers->Unit(4)->setText(length);
    m_dampers->Unit(5)->setText(length);
    // The collector and canopy types recolour the configuration picture. A missing file yields a
    // null pixmap, leaving the frame empty.
    m_configuration->setPixmap(ConfigurationPicture(Text(t.configurationPicture),
                                                    t.pictureCollectorType, t.pictureCanopyType,
                                                    kSpecPictureSize));
    m_damper->setPixmap(DamperPicture(Text(t.damperPicture), kSpecPictureSize));
}

CAirHandlerSpecsPage::CAirHandlerSpecsPage(QWidget* parent) : QWidget(parent) {
    // The fan and ducting pictures never change, so they are set here once and Refresh leaves them
    // alone.
    QLabel* fan = Picture(338, this);
    fan->setPixmap(FixedPicture(338, kSpecPictureSize));
    QLabel* ducting = Picture(337, this);
    ducting->setPixmap(FixedPicture(337, kSpecPictureSize));
    m_fans = new CSpecTable("Fan Type", kFanColumns, fan, this);
    m_ducting = new CSpecTable("Ducting", kDuctColumns, ducting, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fans);
    layout->addWidget(m_ducting);
    layout->addStretch(1);
}

// Fan cells come first in each text row, and duct cells start at kSpecDuctFans.
void CAirHandlerSpecsPage::Refresh(const CHalvo98Doc& doc) {
    const CAirHandlerSpecTexts t = AirHandlerSpecTexts(doc);
    for (int w = 0; w < 4; ++w) {
        for (int c = 0; c < int(kFanColumns.size()); ++c)
            m_fans->Cell(w, c)->setText(Text(t.cells[w][c]));
        for (int c = 0; c < int(kDuctColumns.size()); ++c)
            m_ducting->Cell(w, c)->setText(Text(t.cells[w][kSpecDuctFans + c]));
    }
    m_fans->Unit(3)->setText(Text(t.flowLabel));
    m_fans->Unit(4)->setText(Text(t.powerLabel));
    m_fans->Unit(5)->setText(Text(t.pressureLabel));
    m_ducting->Unit(2)->setText(Text(t.lengthLabel));
    m_ducting->Unit(3)->setText(Text(t.areaLabel));
}

}  // namespace halvo_ui
