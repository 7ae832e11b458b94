// A command's view of an absent library: a warning naming the file, through the UI seam.
#include "app/libbind/libbind_ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/libbind/libbind.h"
#include "platform/ui/scripted_ui.h"

namespace tarvo::libbind {
namespace {

// With no fixture here, the test points the binding at an empty folder itself and restores the
// empty folder at the end.
TEST(ReportBindingFailure, ShowsAWarningNamingTheLibraryFile) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("tarvo_libbind_ui_absent_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setLibraryFolder(folder.string());
    // The test reads the message calls back from script instead of a real dialog.
    ui::ScriptedUi script;

    // libTarvoLIB.so cannot be found in the empty folder, so this call records the failure that
    // reportBindingFailure() shows.
    ASSERT_FALSE(GetDFChisq(3.0, 2).has_value());
    reportBindingFailure();

    ASSERT_EQ(script.messages().size(), 1u);
    const ui::MessageCall& call = script.messages()[0];
    EXPECT_EQ(call.title, "자료 확인");
    EXPECT_EQ(call.icon, ui::Icon::Warning);
    EXPECT_EQ(call.buttons, ui::Buttons::Ok);
    EXPECT_TRUE(call.text.contains("libTarvoLIB.so"));
    // Showing the message also clears the recorded error.
    EXPECT_FALSE(lastBindingError().has_value());

    setLibraryFolder("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarvo::libbind
