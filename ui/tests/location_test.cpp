// The Location command: the picker's choice read into the project, and every way of not choosing.

#include "ui/tests/ui_fixture.h"

#include "project/doc.h"
#include "ui/shell/commands.h"

namespace {

class LocationTest : public halvo_test::CProgramTest {
protected:
    // Starts the program with the warehouse example, its results valid, and a picker that answers
    // `answer` (nullptr: the user cancels).
    void StartWith(const char* answer) {
        halvo_ui::CServices s = Services();
        s.pickLocation = [this, answer](bool topIsBack, std::string& stored) {
            ++asked;
            topIsBackSeen = topIsBack;
            handed = stored;
            if (!answer) return false;
            stored = answer;
            return true;
        };
        const auto options = halvo_ui::ParseCommandLine({"halvo", "--no-splash", Example()});
        frame = halvo_ui::StartProgram(options, s);
        Active()->Doc().resultsValid = 1;
    }
    int asked = 0;
    bool topIsBackSeen = true;
    std::string handed;  // the stored path the picker was given
};

TEST_F(LocationTest, ChosenFileBecomesTheLocationAndCancelOrFailureKeepsIt) {
    struct Case {
        const char* answer;
        const char* station;  // expected afterwards
        bool modified;
        const char* message;  // expected in the one message shown, or nullptr for none
    };
    const Case cases[] = {
        {"\\Weather\\North America\\Canada\\Quebec\\Montreal.wsw", "Montreal", true, nullptr},
        {nullptr, "Toronto", false, nullptr},
        {"\\Weather\\North America\\Canada\\Quebec\\Nowhere.wsw", "Toronto", false, "Nowhere.wsw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "cancel");
        msg.shown.clear();
        StartWith(c.answer);
        ASSERT_TRUE(Cmd(halvo_ui::kCmdLocation)->isEnabled());
        ASSERT_TRUE(Cmd(halvo_ui::kCmdLocationTool)->isEnabled());
        Cmd(halvo_ui::kCmdLocationTool)->trigger();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(topIsBackSeen);
        // The picker opens the project's city list at the project's city.
        EXPECT_EQ(handed, "\\Weather\\North America\\Canada\\Ontario\\Toronto.wsw");
        const CHalvo98Doc& doc = Active()->Doc();
        EXPECT_EQ(doc.location.stationName, c.station);
        EXPECT_EQ(doc.IsModified(), c.modified);
        EXPECT_EQ(doc.resultsValid, c.modified ? 0 : 1);
        if (c.message) {
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].caption, "Weather Data");
            EXPECT_NE(msg.shown[0].text.find(c.message), std::string::npos) << msg.shown[0].text;
        } else {
            EXPECT_TRUE(msg.shown.empty());
        }
        frame.reset();
        asked = 0;
    }
}

}  // namespace
