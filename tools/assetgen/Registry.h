#pragma once
// Every packaged asset is one recipe: a path under the assets root, a version string that changes
// whenever its drawing changes, and a function that makes its plain bytes. Files whose names end in
// ".kvrnt" or ".kvjpg" are scrambled by the generator when written.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

using Bytes = std::vector<uint8_t>;

struct Recipe {
    std::string path;
    std::string version;
    std::function<Bytes()> make;
};

class Registry {
  public:
    void add(std::string path, std::string version, std::function<Bytes()> make) {
        recipes_.push_back({std::move(path), std::move(version), std::move(make)});
    }
    const std::vector<Recipe>& recipes() const { return recipes_; }

  private:
    std::vector<Recipe> recipes_;
};

} // namespace assetgen
