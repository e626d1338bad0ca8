#pragma once
// What one frame of PlatformEntry did with the host's pixels: drawn (and the rectangle drawn), left
// as they were because nothing changed, nothing drawn (and why), or the library has ended. code() is
// the number the Java natives hand the host.
class FrameResult {
  public:
    enum class Outcome { Drawn, Unchanged, NotDrawn, Ended };
    // Why nothing was drawn. NotStarted: no frame ran; the others: the game stepped, the pixels were
    // left as they were.
    enum class Reason { None, NotStarted, NoPixels, BadSize, SmallBuffer, DrawFailed };

    // A rectangle of the pixels, origin top-left.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };

    // Drawn where `changed` lies; the rest of the pixels hold what the last frame left there.
    static FrameResult drawn(Rect changed) { return {Outcome::Drawn, Reason::None, changed}; }
    static FrameResult unchanged() { return {Outcome::Unchanged, Reason::None}; }
    static FrameResult ended() { return {Outcome::Ended, Reason::None}; }
    static FrameResult notDrawn(Reason why) { return {Outcome::NotDrawn, why}; }

    Outcome outcome() const { return outcome_; }
    Reason reason() const { return reason_; }
    bool isDrawn() const { return outcome_ == Outcome::Drawn; }
    bool isUnchanged() const { return outcome_ == Outcome::Unchanged; }
    // Of a drawn frame: what it drew (the host uploads only that); empty otherwise.
    Rect changed() const { return changed_; }
    bool isEnded() const { return outcome_ == Outcome::Ended; }
    // The game took the frame's time (drawn or not); false once it has ended or before it starts.
    bool stepped() const {
        return outcome_ == Outcome::Drawn || outcome_ == Outcome::Unchanged ||
               (outcome_ == Outcome::NotDrawn && reason_ != Reason::NotStarted);
    }

    // 0 drawn, 1 ended, 2 not started, 3 no pixels, 4 a size with no pixels or too large, 5 a buffer
    // too small, 6 the renderer failed, 7 nothing changed.
    int code() const {
        if (outcome_ == Outcome::Drawn) return 0;
        if (outcome_ == Outcome::Ended) return 1;
        if (outcome_ == Outcome::Unchanged) return 7;
        return 1 + int(reason_);
    }
    bool operator==(const FrameResult&) const = default;

  private:
    FrameResult(Outcome outcome, Reason reason) : outcome_(outcome), reason_(reason) {}
    FrameResult(Outcome outcome, Reason reason, Rect changed)
        : outcome_(outcome), reason_(reason), changed_(changed) {}
    Outcome outcome_;
    Reason reason_;
    Rect changed_;
};
