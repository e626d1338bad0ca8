/*
 * Turns play, pause and stop calls into 16-bit samples for the thread that pulls them. Each call
 * becomes a Command that post() puts in the commands_ ring, or leaves in waiting_ when the ring is
 * full. pull() applies the commands to music_ and voices_, adds the sources up in 32 bits and
 * scales the sums by limit(). That playing state belongs to whoever holds pulling_, and waiting_
 * to whoever holds producer_. Finished decoders and sounds go back through retired_, which the
 * next post() empties.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tb {

namespace {

constexpr size_t MUSIC_BUFFER_FRAMES = 1024;
constexpr size_t CHUNK_FRAMES = 256;
constexpr int32_t UNITY = 4096;
// The loudest sample the limiter lets out, a little under full scale, and how fast its gain comes
// back once the mix is quiet again.
constexpr double CEILING = 31800;
constexpr double RELEASE_SECONDS = 0.15;

// Frames of source a frame of output moves on, in 1/65536.
uint32_t stepFor(int sourceRate, int rate) {
    // Shifted in 64 bits, as rates from 65536 Hz up would overflow 32. A 44100 Hz source pulled at
    // 48000 gives 60211, a little under one source frame per output frame.
    return uint32_t((uint64_t(sourceRate) << 16) / uint64_t(rate));
}

// Adds `frames` output frames of a source read through next() into acc, interpolated; false when the
// source ended before (the rest is left silent).
template <class Next>
bool resample(int32_t (&prev)[2], int32_t (&cur)[2], uint32_t& frac, int32_t* acc, size_t frames,
              uint32_t step, int32_t left, int32_t right, Next next) {
    for (size_t i = 0; i < frames; ++i) {
        // frac is below 0x10000 here, so f is 0..4095 and the products fit in 32 bits. With prev
        // 1000, cur 2000 and frac 0x8000, f is 2048 and the sample 1500.
        const int32_t f = int32_t(frac >> 4); // 12 bits of the fraction
        const int32_t l = prev[0] + (((cur[0] - prev[0]) * f) >> 12);
        const int32_t r = prev[1] + (((cur[1] - prev[1]) * f) >> 12);
        acc[2 * i] += (l * left) >> 12;
        acc[2 * i + 1] += (r * right) >> 12;
        frac += step;
        while (frac >= 0x10000) {
            frac -= 0x10000;
            prev[0] = cur[0];
            prev[1] = cur[1];
            if (!next(cur)) return false;
        }
    }
    return true;
}

} // namespace

Mixer::Mixer() : musicBuffer_(2 * MUSIC_BUFFER_FRAMES) {}

// --- commanding side

Mixer::Command Mixer::only(Kind kind) {
    Command c;
    c.kind = kind;
    return c;
}

void Mixer::playMusic(std::unique_ptr<SoundDecoder> decoder, bool loop) {
    if (!decoder) return stopMusic();
    Command c;
    c.kind = Kind::MusicPlay;
    c.loop = loop;
    c.decoder = std::move(decoder);
    post(std::move(c));
}

void Mixer::stopMusic() {
    post(only(Kind::MusicStop));
}

void Mixer::pauseMusic() {
    post(only(Kind::MusicPause));
}

void Mixer::resumeMusic() {
    post(only(Kind::MusicResume));
}

void Mixer::playEffect(std::shared_ptr<const DecodedSound> sound, float gain, float pan) {
    // A rate of 0 would give a step of 0, and the voice would never reach its end.
    if (!sound || sound->frames() == 0 || sound->rate <= 0) return;
    const float g = std::clamp(gain, 0.0f, 1.0f), p = std::clamp(pan, -1.0f, 1.0f);
    Command c;
    c.kind = Kind::EffectPlay;
    // Pan only turns down the side it moves away from: gain 1 and pan 0.5 give left 2048 and right
    // 4096.
    c.left = int32_t(std::lround(UNITY * g * (p > 0 ? 1 - p : 1)));
    c.right = int32_t(std::lround(UNITY * g * (p < 0 ? 1 + p : 1)));
    c.sound = std::move(sound);
    post(std::move(c));
}

void Mixer::pauseEffects() {
    post(only(Kind::EffectsPause));
}

void Mixer::resumeEffects() {
    post(only(Kind::EffectsResume));
}

void Mixer::stopEffects() {
    post(only(Kind::EffectsStop));
}

void Mixer::post(Command command) {
    // The ring takes a single producer, so the lock makes commanding threads take turns. It also
    // guards waiting_ and the popping end of retired_.
    std::lock_guard<std::mutex> lock(producer_);
    // What the pull has finished with is freed here, on this side.
    for (Command done; retired_.pop(done);)
        done = {};
    // Waiting commands are older and go first; otherwise a stop could overtake the play before it.
    // A refused push has to leave its command intact, because the command is used again
    // afterwards.
    while (!waiting_.empty() && commands_.push(std::move(waiting_.front())))
        waiting_.pop_front();
    if (waiting_.empty() && commands_.push(std::move(command))) return;
    fold(std::move(command));
}

void Mixer::fold(Command command) {
    const bool music = musicSide(command.kind);
    auto sameSide = [music](const Command& c) { return musicSide(c.kind) == music; };
    const bool restarts = command.kind == Kind::MusicPlay || command.kind == Kind::MusicStop ||
                          command.kind == Kind::EffectsStop;
    if (restarts) {
        std::erase_if(waiting_, sameSide);
    } else if (command.kind == Kind::EffectPlay) {
        const auto plays = std::count_if(waiting_.begin(), waiting_.end(),
                                         [](const Command& c) { return c.kind == Kind::EffectPlay; });
        // One more would make 17 plays for 16 voices, so the oldest, which the newest would
        // replace anyway, is dropped.
        if (size_t(plays) >= VOICES)
            waiting_.erase(std::find_if(waiting_.begin(), waiting_.end(),
                                        [](const Command& c) { return c.kind == Kind::EffectPlay; }));
    } else {
        // A pause or a resume undoes the pause or resume just before it on the same side.
        auto last = std::find_if(waiting_.rbegin(), waiting_.rend(), sameSide);
        if (last != waiting_.rend() && last->kind != Kind::MusicPlay && last->kind != Kind::EffectPlay)
            waiting_.erase(std::next(last).base());
    }
    waiting_.push_back(std::move(command));
}

// --- pull side

void Mixer::retire(std::unique_ptr<SoundDecoder> decoder, std::shared_ptr<const DecodedSound> sound) {
    if (!decoder && !sound) return;
    Command done;
    done.decoder = std::move(decoder);
    done.sound = std::move(sound);
    // Full: freed here after all, which only costs this pull some time.
    retired_.push(std::move(done));
}

void Mixer::apply(Command& c) {
    switch (c.kind) {
    case Kind::None:
        break;
    case Kind::MusicPlay:
        retire(std::move(music_.decoder), nullptr);
        // Clears the pause, the resampler and the buffer counts, so frames of the old track left
        // in musicBuffer_ are not played.
        music_ = {};
        music_.decoder = std::move(c.decoder);
        music_.loop = c.loop;
        break;
    case Kind::MusicStop:
        retire(std::move(music_.decoder), nullptr);
        music_ = {};
        break;
    case Kind::MusicPause:
        music_.paused = true;
        break;
    case Kind::MusicResume:
        music_.paused = false;
        break;
    case Kind::EffectPlay: {
        // The first free voice is taken; with none free, the lowest started number marks the one
        // that has run longest, paused or not.
        Voice* voice = &voices_[0];
        for (Voice& v : voices_) {
            if (!v.sound) {
                voice = &v;
                break;
            }
            if (v.started < voice->started) voice = &v;
        }
        retire(nullptr, std::move(voice->sound));
        *voice = {};
        voice->sound = std::move(c.sound);
        voice->left = c.left;
        voice->right = c.right;
        voice->started = ++played_;
        break;
    }
    case Kind::EffectsPause:
    case Kind::EffectsResume:
        for (Voice& v : voices_)
            v.paused = c.kind == Kind::EffectsPause;
        break;
    case Kind::EffectsStop:
        for (Voice& v : voices_) {
            retire(nullptr, std::move(v.sound));
            v = {};
        }
        break;
    }
}

bool Mixer::nextMusicFrame(int32_t frame[2]) {
    // Both counts start at 0, so the first call decodes too. A looping track is rewound and read
    // once more at its end; if that gives nothing either, the music ends instead of retrying
    // forever.
    if (music_.at == music_.have) {
        music_.at = 0;
        music_.have = music_.decoder->read(musicBuffer_.data(), MUSIC_BUFFER_FRAMES);
        if (music_.have == 0 && music_.loop && music_.decoder->rewind())
            music_.have = music_.decoder->read(musicBuffer_.data(), MUSIC_BUFFER_FRAMES);
        if (music_.have == 0) return false;
    }
    frame[0] = musicBuffer_[2 * music_.at];
    frame[1] = musicBuffer_[2 * music_.at + 1];
    ++music_.at;
    return true;
}

void Mixer::mixMusic(int32_t* acc, size_t frames, uint32_t step) {
    Resampler& rs = music_.resampler;
    if (resample(rs.prev, rs.cur, rs.frac, acc, frames, step, UNITY, UNITY,
                 [this](int32_t(&f)[2]) { return nextMusicFrame(f); }))
        return;
    // Played to its end.
    retire(std::move(music_.decoder), nullptr);
    music_ = {};
}

void Mixer::mixVoice(Voice& voice, int32_t* acc, size_t frames, int rate) {
    const DecodedSound& sound = *voice.sound;
    Resampler& rs = voice.resampler;
    auto next = [&voice, &sound](int32_t(&f)[2]) {
        if (voice.at >= sound.frames()) return false;
        f[0] = sound.samples[2 * voice.at];
        f[1] = sound.samples[2 * voice.at + 1];
        ++voice.at;
        return true;
    };
    if (resample(rs.prev, rs.cur, rs.frac, acc, frames, stepFor(sound.rate, rate), voice.left, voice.right,
                 next))
        return;
    retire(nullptr, std::move(voice.sound));
    voice = {};
}

double Mixer::limit(int32_t left, int32_t right, double release) {
    // The gain recovers first and is checked against the ceiling after, so the value returned fits
    // this very frame. A peak of 63600 brings it down to 0.5. Both channels share it, which keeps
    // the stereo balance.
    limiterGain_ += (1 - limiterGain_) * release;
    if (limiterGain_ > 0.9999) limiterGain_ = 1;
    const int32_t peak = std::max(std::abs(left), std::abs(right));
    if (peak * limiterGain_ > CEILING) limiterGain_ = CEILING / peak;
    return limiterGain_;
}

void Mixer::pull(int16_t* out, size_t frames, int rate, int channels) {
    if (!out || frames == 0) return;
    if (channels < 1 || channels > 8) return;
    std::memset(out, 0, frames * size_t(channels) * sizeof(int16_t));
    // out is already silent, so a second puller can just leave. The acquire pairs with the release
    // in clear(), so the next puller sees the state the last one left, even from another thread.
    if (pulling_.test_and_set(std::memory_order_acquire)) return;
    for (Command c; commands_.pop(c);)
        apply(c);
    // Commands folded while the queue was full wait for the next post, which may never come (a
    // paused game): taken here when the commanding side is not posting right now, after what is
    // queued, which is older.
    if (producer_.try_lock()) {
        // A post may have added to the ring between the loop above and the lock, so it is emptied
        // again before waiting_ is taken.
        for (Command c; commands_.pop(c);)
            apply(c);
        // overflow_ is empty here, so the swap empties waiting_ and the lock can go before the
        // commands are applied. Later posts then enter the ring for the next pull, which keeps the
        // order.
        overflow_.swap(waiting_);
        producer_.unlock();
        for (Command& c : overflow_)
            apply(c);
        overflow_.clear();
    }
    // Comes after the commands, so a stop or a pause takes effect even when this rate gives no
    // sound.
    if (rate < 8000 || rate > 384000 || channels > 2) {
        pulling_.clear(std::memory_order_release);
        return;
    }
    // At 48000 Hz this is about 1/7200 per frame, which wins back some 63% of the lost gain in
    // 0.15 s.
    const double release = 1 - std::exp(-1 / (RELEASE_SECONDS * rate));
    // The music and 16 voices add up to at most 17 * 32768 = 557056, far inside 32 bits, so
    // nothing needs clipping before the limiter.
    int32_t acc[2 * CHUNK_FRAMES];
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(CHUNK_FRAMES, frames - done);
        std::memset(acc, 0, sizeof(acc));
        if (music_.decoder && !music_.paused) mixMusic(acc, n, stepFor(music_.decoder->rate(), rate));
        for (Voice& v : voices_)
            if (v.sound && !v.paused) mixVoice(v, acc, n, rate);
        int16_t* to = out + done * size_t(channels);
        for (size_t i = 0; i < n; ++i) {
            const double gain = limit(acc[2 * i], acc[2 * i + 1], release);
            const int32_t l = int32_t(std::lround(acc[2 * i] * gain));
            const int32_t r = int32_t(std::lround(acc[2 * i + 1] * gain));
            if (channels == 2) {
                // limit() keeps both sides within 31800, so the narrowing loses nothing.
                to[2 * i] = int16_t(l);
                to[2 * i + 1] = int16_t(r);
            } else {
                to[i] = int16_t((l + r) / 2);
            }
        }
        done += n;
    }
    pulling_.clear(std::memory_order_release);
}

} // namespace tb
