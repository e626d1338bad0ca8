#pragma once
// MP3 through libmpg123, read in place from the file's bytes (which it shares), always as 16-bit
// stereo at the file's own rate.
#include "engine/audio/SoundDecoder.h"
#include "engine/io/Data.h"

#include <memory>
#include <string>

struct mpg123_handle_struct;

namespace tb {

class Mpg123Decoder : public SoundDecoder {
  public:
    // Null, with the reason in *error, when the bytes are not an MP3 stream it can play.
    static std::unique_ptr<SoundDecoder> open(std::shared_ptr<const Data> bytes, std::string* error);
    ~Mpg123Decoder() override;

    int rate() const override { return rate_; }
    size_t read(int16_t* out, size_t frames) override;
    bool rewind() override;

    // The reader's view of the bytes; public for the C callbacks.
    struct Source {
        std::shared_ptr<const Data> bytes;
        size_t at = 0;
    };

  private:
    Mpg123Decoder() = default;

    Source source_;
    mpg123_handle_struct* handle_ = nullptr;
    int rate_ = 0;
    bool ended_ = false;
};

} // namespace tb
