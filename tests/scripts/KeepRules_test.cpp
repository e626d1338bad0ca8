// scripts/keep-rules on this tree: the shipped rules keep everything the library finds by name, and a
// rules file that lacks one method, has another signature or loses a class fails, naming it.
#include "desktop/driver/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace {

const std::string RULES = TAMBRE_TEST_SOURCE_DIR "/java/proguard-rules.pro";

// Both output streams go to one file, so messages are looked up in out, and err is left empty. The
// caller owns dir and must keep it until the result has been read.
CommandResult keepRules(const std::string& rules, const std::string& dir) {
    const std::string command =
        "'" TAMBRE_TEST_SOURCE_DIR "/scripts/keep-rules' --rules '" + rules + "' > '" + dir + "/out' 2>&1";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TestFiles::read(dir + "/out"), ""};
}

TEST(KeepRules, TheShippedRulesKeepEverythingTheLibraryFindsByName) {
    std::optional<TempDir> dir = TempDir::create("tambre-keep-rules-");
    CommandResult r = keepRules(RULES, dir->path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("methods the library finds by name are kept by proguard-rules.pro"),
              std::string::npos)
        << r.out;
}

TEST(KeepRules, ARuleThatDoesNotKeepOneIsNamed) {
    const struct {
        std::string from, to, missing;
    } cases[] = {
        {"    public static int getPkgType();\n", "", "com/pp/sdk/KestPPUtil.getPkgType ()I is not kept"},
        {"showApp(java.lang.String)", "showApp(java.lang.CharSequence)",
         "com/pp/sdk/KestPPUtil.showApp (Ljava/lang/String;)V is not kept"},
        {"frame(double, int[], int, int)", "frame(double, int, int, int)",
         "com/korvanti/tambre/TambreNative.frame (D[III)I is not kept"},
        {"    private static void ended();\n", "", "com/korvanti/tambre/TambreNative.ended ()V is not kept"},
        {"com.korvanti.tambre.PellowActivity", "com.korvanti.tambre.OtherActivity",
         "com/korvanti/tambre/PellowActivity.ControlSound (I)V is not kept"},
    };
    const std::string shipped = TestFiles::read(RULES);
    for (const auto& c : cases) {
        std::optional<TempDir> dir = TempDir::create("tambre-keep-rules-");
        std::string rules = shipped;
        const size_t at = rules.find(c.from);
        // If the rules no longer contain the text, the case stops here, because replace would
        // throw on npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        // Only the first occurrence changes, and rules is a new copy in each round, so the edits
        // never add up.
        rules.replace(at, c.from.size(), c.to);
        // The temporary stream closes with this statement, so the script reads a complete file.
        std::ofstream(dir->path() + "/rules.pro") << rules;
        CommandResult r = keepRules(dir->path() + "/rules.pro", dir->path());
        EXPECT_EQ(r.status, 1) << c.missing << "\n" << r.out;
        EXPECT_NE(r.out.find(c.missing), std::string::npos) << r.out;
    }
}

} // namespace
