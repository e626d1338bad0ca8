#pragma once
// What one frame of PlatformEntry did with the host's pixels: drawn, nothing drawn (and why), or the
// library has ended. code() is the number the Java natives hand the host.
class FrameResult {
  public:
    enum class Outcome { Drawn, NotDrawn, Ended };
    // Why nothing was drawn. NotStarted: no frame ran; the others: the game stepped, the pixels were
    // left as they were.
    enum class Reason { None, NotStarted, NoPixels, BadSize, SmallBuffer, DrawFailed };

    static FrameResult drawn() { return {Outcome::Drawn, Reason::None}; }
    static FrameResult ended() { return {Outcome::Ended, Reason::None}; }
    static FrameResult notDrawn(Reason why) { return {Outcome::NotDrawn, why}; }

    Outcome outcome() const { return outcome_; }
    Reason reason() const { return reason_; }
    bool isDrawn() const { return outcome_ == Outcome::Drawn; }
    bool isEnded() const { return outcome_ == Outcome::Ended; }
    // The game took the frame's time (drawn or not); false once it has ended or before it starts.
    bool stepped() const {
        return outcome_ == Outcome::Drawn || (outcome_ == Outcome::NotDrawn && reason_ != Reason::NotStarted);
    }

    // 0 drawn, 1 ended, 2 not started, 3 no pixels, 4 a size with no pixels or too large, 5 a buffer
    // too small, 6 the renderer failed.
    int code() const {
        if (outcome_ == Outcome::Drawn) return 0;
        if (outcome_ == Outcome::Ended) return 1;
        return 1 + int(reason_);
    }
    bool operator==(const FrameResult&) const = default;

  private:
    FrameResult(Outcome outcome, Reason reason) : outcome_(outcome), reason_(reason) {}
    Outcome outcome_;
    Reason reason_;
};
