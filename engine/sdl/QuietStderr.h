#pragma once
// Standard error sent to /dev/null while it lives: the audio libraries below SDL print their own
// driver errors there, which say nothing to a player. Not for use while other threads write to it.
namespace tb {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

} // namespace tb
