#pragma once
// A block of bytes that owns its buffer. A text read holds one extra zero byte after size().
#include <cstddef>
#include <memory>
#include <string>

namespace tb {

class Data {
  public:
    Data() = default;
    Data(std::unique_ptr<unsigned char[]> bytes, size_t size) : bytes_(std::move(bytes)), size_(size) {}
    unsigned char* bytes() const { return bytes_.get(); }
    size_t size() const { return size_; }
    bool isNull() const { return !bytes_ || size_ == 0; }
    std::string toString() const {
        return isNull() ? std::string() : std::string(reinterpret_cast<char*>(bytes_.get()), size_);
    }

  private:
    std::unique_ptr<unsigned char[]> bytes_;
    size_t size_ = 0;
};

} // namespace tb
