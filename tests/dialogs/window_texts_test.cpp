// Tests that the dialogs and small windows show every text whole, in both languages.
#include "support/clipped_texts.h"
#include "support/quiet_form.h"
#include "support/small_windows.h"
#include "support/window_language.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(WindowTexts, EveryTextOfTheSmallWindowsShowsWholeInBothLanguages)
{
    QuietForm quiet;
    for (int english : {0, 1}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        useWindowLanguage(quiet.form, english);
        for (const SmallWindow& w : smallWindows()) {
            SCOPED_TRACE(w.name);
            std::unique_ptr<QWidget> window(w.make(&quiet.form));
            window->show();
            EXPECT_EQ(clipped::clippedTexts(window.get()), QStringList());
            window->hide();
        }
    }
}

} // namespace
