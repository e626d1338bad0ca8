// scripts/include-edges on small trees of its own: each offending include is named with its file:line
// and makes the script fail; includes that follow the order pass.
#include "desktop/driver/TempDir.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>; // path, content

// Runs a copy of the script in a fresh git tree holding the files, and the untracked ones beside.
CommandResult runOn(const Files& files, const Files& untracked = {}) {
    std::optional<TempDir> dir = TempDir::create("tambre-include-edges-");
    if (!dir) return {};
    const std::string root = dir->path();
    fs::create_directories(root + "/scripts");
    // The script is copied in so that it runs inside the scratch tree and not on the real sources.
    // The command calls it directly, so it relies on copy_file carrying over the execute
    // permission along with the content.
    fs::copy_file(TAMBRE_TEST_SOURCE_DIR "/scripts/include-edges", root + "/scripts/include-edges");
    for (const auto& [path, content] : files) {
        // An ofstream creates no directories, so without this step the write below would fail
        // silently and the case would test a tree that lacks its file.
        fs::create_directories(fs::path(root + "/" + path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before git add reads it.
        std::ofstream(root + "/" + path) << content;
    }
    // The steps are joined with &&, so a failure in git stops the chain and its status is what the
    // caller sees. The add comes before the untracked files are written, which is what keeps them
    // out of the index.
    std::string command = "cd '" + root + "' && git init -q && git add -A";
    // Paths and contents go into single quotes, so neither may contain a single quote. Line breaks
    // pass through unchanged, and printf '%s' writes backslashes and percent signs as they are.
    for (const auto& [path, content] : untracked)
        command +=
            " && mkdir -p \"$(dirname '" + path + "')\" && printf '%s' '" + content + "' > '" + path + "'";
    // The redirections bind to the script alone, so out and err hold none of git's output.
    command += " && scripts/include-edges > out 2> err";
    CommandResult r;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: on Linux a script that exits with 1
    // gives 256 here, which WEXITSTATUS turns back into 1. A shell that was killed or could not be
    // started gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Both files are read while dir is still in scope, since they lie inside the temporary
    // directory.
    r.out = TestFiles::read(root + "/out");
    r.err = TestFiles::read(root + "/err");
    return r;
}

// A tree that follows the order: the core refers to itself, everything else points down.
const Files CLEAN = {
    {"engine/base/Ref.h", "#pragma once\n"},
    {"engine/scene/Node.cpp", "#include \"engine/action/ActionManager.h\"\n#include \"engine/base/Ref.h\"\n"},
    {"engine/action/ActionManager.cpp", "#include \"engine/scene/Node.h\"\n"},
    {"engine/gfx/Texture.cpp", "#include \"engine/scene/Node.h\"\n#include <png.h>\n"},
    {"engine/net/Http.cpp", "#include \"../base/Ref.h\"\n#include <curl/curl.h>\n"},
    {"engine/sdl/Mixer.cpp", "#include \"engine/gfx/Texture.h\"\n#include <SDL_mixer.h>\n"},
    {"state/GameData.cpp", "#include \"assets/Scramble.h\"\n#include \"engine/base/Ref.h\"\n"},
    {"screen/SceneSwitch.cpp", "#include \"state/GameData.h\"\n"},
    {"games/memory/MemoryLayer.cpp", "#include \"screen/SceneSwitch.h\"\n#include \"state/GameData.h\"\n"},
    {"app/MainMenu.cpp", "#include \"games/memory/MemoryLayer.h\"\n"},
    {"host/jni/Exports.cpp", "#include \"state/GameData.h\"\n#include <jni.h>\n"},
    {"tests/app/MainMenu_test.cpp", "#include \"app/MainMenu.h\"\n"},
};

TEST(IncludeEdgesTest, ATreeInOrderPassesAndItsEdgesAreCounted) {
    CommandResult r = runOn(CLEAN);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The line breaks in the pattern pin a whole line: the first stops a match in the tail of a
    // longer folder name, the last stops a count such as 12 from passing as 1. The single edge
    // comes from Node.cpp, which includes ActionManager.h once.
    EXPECT_NE(r.out.find("\nengine/scene -> engine/action 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ngames/memory -> screen 1\n"), std::string::npos) << r.out;
    // Folders under engine/ and games/ are counted by their second level, while state and screen
    // are counted whole.
    EXPECT_NE(r.out.find("\nstate -> engine/base 1\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("BAD"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(IncludeEdgesTest, EachIncludeAgainstTheOrderFailsWithItsFileAndLine) {
    // Each case is one extra file and the start of the message it must cause. Sprite.cpp and
    // HostBridge.h put the include on their second line, so a fixed line number would not pass.
    // Back.cpp reaches app/ through ../../, so relative paths must be resolved, and "SDL.h" in
    // quotes is reported in the same form as an include in angle brackets.
    const std::vector<std::pair<Files, std::string>> cases = {
        {{{"engine/scene/Sprite.cpp", "// a sprite\n#include \"engine/gfx/Texture.h\"\n"}},
         "engine/scene/Sprite.cpp:2: engine/scene includes engine/gfx, which sits above it"},
        {{{"engine/io/Settings.cpp", "#include \"state/GameData.h\"\n"}},
         "engine/io/Settings.cpp:1: the engine includes the library"},
        {{{"engine/extra/Thing.cpp", "#include \"engine/base/Ref.h\"\n"}},
         "engine/extra/Thing.cpp:1: engine/extra has no place in the engine's order"},
        {{{"engine/audio/Mixer.h", "#include <SDL_mixer.h>\n"}},
         "engine/audio/Mixer.h:1: engine/audio includes SDL's <SDL_mixer.h>, which only engine/sdl may"},
        {{{"engine/gfx/Decode.cpp", "#include \"SDL.h\"\n"}},
         "engine/gfx/Decode.cpp:1: engine/gfx includes SDL's <SDL.h>, which only engine/sdl may"},
        {{{"games/fish/Net.cpp", "#include <curl/curl.h>\n"}},
         "games/fish/Net.cpp:1: games/fish includes curl's <curl.h>, which only engine/net may"},
        {{{"screen/Bridge.cpp", "#include <jni.h>\n"}},
         "screen/Bridge.cpp:1: screen includes the JDK's <jni.h>, which only host/jni may"},
        {{{"games/drag/Back.cpp", "#include \"../../app/MainMenu.h\"\n"}},
         "games/drag/Back.cpp:1: a game or the lobby includes app/: games/drag -> app"},
        {{{"newtop/Thing.cpp", "#include \"engine/base/Ref.h\"\n"}},
         "newtop/Thing.cpp:1: newtop/ has no place in the order"},
        {{{"games/jigsaw/JigsawLayer.cpp", "#include \"app/MainMenu.h\"\n"}},
         "games/jigsaw/JigsawLayer.cpp:1: a game or the lobby includes app/"},
        {{{"lobby/Lobby.cpp", "#include \"app/MainMenu.h\"\n"}},
         "lobby/Lobby.cpp:1: a game or the lobby includes app/"},
        {{{"games/jigsaw/JigsawLayer.cpp", "#include \"games/memory/MemoryLayer.h\"\n"}},
         "games/jigsaw/JigsawLayer.cpp:1: one game includes another"},
        {{{"state/HostBridge.h", "#pragma once\n#include \"host/HostChannel.h\"\n"}},
         "state/HostBridge.h:2: state/ includes a folder above it: state -> host"},
        {{{"assets/Scramble.cpp", "#include \"screen/SceneSwitch.h\"\n"}},
         "assets/Scramble.cpp:1: assets/ includes a folder above it: assets -> screen"},
        {{{"state/ControlSound.h", "#include <jni.h>\n"}},
         "state/ControlSound.h:1: state includes the JDK's <jni.h>, which only host/jni may"},
        {{{"lobby/Lobby.cpp", "#include \"games/memory/MemoryLayer.h\"\n"}},
         "lobby/Lobby.cpp:1: a game and the lobby include one another: lobby -> games/memory"},
        {{{"games/memory/Hint.cpp", "#include \"lobby/Lobby.h\"\n"}},
         "games/memory/Hint.cpp:1: a game and the lobby include one another: games/memory -> lobby"},
        {{{"screen/Menu.cpp", "#include \"app/MainMenu.h\"\n"}},
         "screen/Menu.cpp:1: screen includes app, which sits above it: screen -> app"},
        {{{"host/jni/Entry.cpp", "#include \"desktop/driver/Driver.h\"\n"}},
         "host/jni/Entry.cpp:1: the library includes desktop/: host/jni -> desktop"},
        {{{"app/Start.cpp", "#include \"tests/support/Fixture.h\"\n"}},
         "app/Start.cpp:1: app includes tests/, which only builds or tests: app -> tests"},
    };
    for (const auto& [extra, expected] : cases) {
        // Every case starts from a new copy of the passing tree, so its own file is the sole cause
        // of the failure.
        Files files = CLEAN;
        files.insert(files.end(), extra.begin(), extra.end());
        CommandResult r = runOn(files);
        EXPECT_EQ(r.status, 1) << expected;
        // This is a substring search, so an expected text may stop early: "includes app/" also
        // matches a line that goes on to name the two folders.
        EXPECT_NE(r.err.find("  " + expected), std::string::npos) << r.err;
        // The total of 1 shows that the clean files add no complaint and that an include which
        // breaks the order is reported once, not once per rule.
        EXPECT_NE(r.err.find("include-edges: 1 include(s) against the order"), std::string::npos) << r.err;
    }
}

TEST(IncludeEdgesTest, AFileGitDoesNotTrackIsCheckedToo) {
    // The draft is written after git add, so the script can find it only by looking beyond the
    // index. Its include of app/ then has to fail like that of a tracked file.
    CommandResult r = runOn(CLEAN, {{"lobby/Draft.cpp", "#include \"app/MainMenu.h\"\n"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("  lobby/Draft.cpp:1: a game or the lobby includes app/"), std::string::npos)
        << r.err;
}

// The script's own check: each forbidden kind of include, planted in a scratch copy of this tree,
// fails, and so does what the compiler of this build reads for it; this tree itself passes, its
// include lines and what this build's compiler read.
TEST(IncludeEdgesTest, TheSelfTestCatchesEveryPlantedEdgeAndTheTreePasses) {
    // Here the script runs from the source tree itself, not from a copy made by runOn.
    const std::string script = TAMBRE_TEST_SOURCE_DIR "/scripts/include-edges";
    const std::string build = " --build " TAMBRE_TEST_BINARY_DIR;
    // The raw wait status is enough here, as it is 0 only for a normal exit with code 0. Only
    // standard output is dropped, so error messages still show in the test's output.
    EXPECT_EQ(std::system((script + " --self-test" + build + " > /dev/null").c_str()), 0);
    EXPECT_EQ(std::system((script + " --quiet" + build).c_str()), 0);
}

} // namespace
