/*
 * Hands sound data to command-line programs and brings the result back as bytes in memory.
 * Encoding and speech each make a private folder, let the program write there, read the file and
 * drop the folder again, also when an exception passes through. Both rely on one routine that
 * starts the program, waits for it and turns a failed exit into an exception quoting the end of
 * its output.
 */
#include "sounds_encode.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// POSIX leaves this declaration to the program. Passing it on gives the child the same environment
// as this process.
extern char** environ;

namespace assetgen::sound {

namespace {

namespace fs = std::filesystem;

constexpr size_t kOutputShown = 400; // characters of a failed tool's output quoted in the error

// A folder only this process can read, removed with everything in it.
class TempDir {
  public:
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real folder name afterwards. An empty TMPDIR counts as unset.
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tambre-assetgen-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a private temporary folder in " + pattern + ": " +
                                     std::strerror(errno));
        path_ = pattern;
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    fs::path operator/(const char* name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Pairs init with destroy, so the action list is released even when runProgram throws.
class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Also catches a tool that reports success but leaves no output file.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes the buffer, so a late write error such as a full disk is
    // noticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

} // namespace

std::string runProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) throw std::invalid_argument("no program to run");
    const TempDir dir;
    const std::string log = (dir / "output.txt").string();
    SpawnActions actions;
    // With empty input a program that tries to read gets end of file instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // This must follow the line that opens the log as descriptor 1. Sharing one open file also
    // shares its position, so the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(actions.get(), 1, 2);

    // The pointers refer to the strings in `argv`, which outlive the call; the list must end with
    // a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message uses that value and not errno.
    if (const int error = posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
        error != 0)
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error) +
                                 " (is the program installed?)");
    int status = 0;
    // A signal can interrupt the wait without the child having ended, so EINTR means try again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("lost track of " + argv[0] + ": " + std::strerror(errno));

    const Bytes printed = readFile(log);
    std::string output(printed.begin(), printed.end());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return output;
    const std::string how = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                                              : "was stopped by signal " + std::to_string(WTERMSIG(status));
    // Keeps the end, where tools usually print the cause: 1000 characters become "..." and the
    // last 400.
    if (output.size() > kOutputShown) output = "..." + output.substr(output.size() - kOutputShown);
    throw std::runtime_error(argv[0] + " " + how + (output.empty() ? "" : ": " + output));
}

Bytes encodeMp3(const Bytes& wav) {
    const TempDir dir;
    const fs::path in = dir / "sound.wav", out = dir / "sound.mp3";
    writeFile(in, wav);
    runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "48", in.string(), out.string()});
    // The bytes are read into the return value before `dir` is destroyed and takes the file with
    // it.
    return readFile(out);
}

Bytes speakMandarin(const std::string& text) {
    const TempDir dir;
    const fs::path out = dir / "speech.wav";
    // A little slower and higher than the voice's default, for small listeners.
    runProgram({"espeak-ng", "-v", "cmn", "-s", "120", "-p", "60", "-a", "180", "-w", out.string(), text});
    return readFile(out);
}

} // namespace assetgen::sound
