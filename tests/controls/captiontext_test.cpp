// A user's text put into a caption shows as typed, and a caption reads as the
// label, button or frame shows it.
#include "controls/captiontext.h"

#include <gtest/gtest.h>

using namespace modControls;

TEST(CaptionText, AUsersTextReadsAsTypedAndACaptionAsItShows) {
    const std::pair<QString, QString> cases[] = {
        {"&Assistant:", "Assistant:"},
        {"Stat&e/Province:", "State/Province:"},
        {"Tom && Jerry", "Tom & Jerry"},
        {"&Schedule For " + LiteralCaption("Lee <Vance> & Co"), "Schedule For Lee <Vance> & Co"},
        {LiteralCaption("A&&B & C&"), "A&&B & C&"},
        {"a&&b&c&d", "a&bc&d"},
        {"trailing &", "trailing &"},
    };
    for (const auto& [caption, shown] : cases)
        EXPECT_EQ(ShownCaption(caption), shown) << caption.toStdString();
}
