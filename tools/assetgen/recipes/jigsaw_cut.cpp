/*
 * Labels the picture's visible pixels with the piece that owns them, then copies each piece's
 * pixels into a piece image and an outline image. cutPicture opens the canvas through Pixels and
 * builds a PieceMap, whose constructor makes all the decisions: an even split, then stray
 * fragments, then knobs. These steps rewrite one shared label array, and their order matters. A
 * pixel only goes to a piece whose corner is not right of or below it; renderPiece counts on that
 * when it places pixels relative to the corner.
 */
#include "jigsaw_cut.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace assetgen::jigsaw {

namespace {

constexpr int kNone = -1;
constexpr int kSeedInset = 50;       // a piece grows around a point this far inside its corner
constexpr double kTabRadius = 10;    // knob radius in picture pixels
constexpr double kTabDepth = 0.75;   // knob centre beyond the cut, in radii
constexpr size_t kMinCutLength = 36; // shorter cuts get no knob
constexpr int kMinPiecePixels = 200;
constexpr int kBalanceRounds = 20;
constexpr double kBalanceGain = 0.25;

struct Pixel {
    int x, y;
};

// Premultiplied ARGB32 access to a canvas's pixels.
class Pixels {
  public:
    explicit Pixels(const Canvas& canvas)
        : surface_(canvas.surface()), width_(canvas.width()), height_(canvas.height()) {
        // Cairo must finish pending drawing before the pixel memory is touched directly; the
        // destructor's mark_dirty tells it in turn that the memory may have changed.
        cairo_surface_flush(surface_);
        data_ = cairo_image_surface_get_data(surface_);
        stride_ = cairo_image_surface_get_stride(surface_);
    }
    ~Pixels() { cairo_surface_mark_dirty(surface_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    // There is no range check, so x and y must lie inside the canvas. The top byte of the result
    // is the alpha.
    uint32_t get(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, data_ + y * stride_ + x * 4, 4);
        return v;
    }
    void set(int x, int y, uint32_t v) { std::memcpy(data_ + y * stride_ + x * 4, &v, 4); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    cairo_surface_t* surface_;
    int width_, height_;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
};

// The owner of each pixel, as a piece index or kNone. The map only borrows the places, so their
// storage must outlive it.
class PieceMap {
  public:
    PieceMap(const Pixels& picture, std::span<const PiecePlace> places)
        : width_(picture.width()), height_(picture.height()), places_(places),
          labels_(static_cast<size_t>(width_) * height_, kNone) {
        assignBalanced(picture);
        // Fragments go before knobs because tryTab accepts a knob only if the piece it cuts into
        // ends up in one connected part.
        for (int k = 0; k < count(); ++k)
            mergeIslands(k);
        for (int a = 0; a < count(); ++a)
            for (int b = a + 1; b < count(); ++b)
                addTab(a, b);
    }

    int count() const { return static_cast<int>(places_.size()); }
    // Callers may probe neighbours beyond the edge: those read as kNone, which equals no piece
    // index.
    int at(int x, int y) const { return inside(x, y) ? labels_[index(x, y)] : kNone; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool allowed(int k, int x, int y) const { return x >= places_[k].x && y >= places_[k].y; }

  private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

    // Each visible pixel joins one of the pieces whose image can reach it (right of and below its
    // corner): the nearest by a weighted distance to a growing point. A few rounds move every point to
    // the middle of its piece and let small pieces grow, so the pieces come out compact and even.
    void assignBalanced(const Pixels& picture) {
        struct Seed {
            double x, y, weight;
        };
        std::vector<Seed> seeds;
        // The points start kSeedInset inside the corners but at least 12 pixels from the picture's
        // edges. clamp needs its bounds in order, so the picture must measure at least 24 pixels
        // each way.
        for (const PiecePlace& p : places_)
            seeds.push_back({std::clamp<double>(p.x + kSeedInset, 12, width_ - 12),
                             std::clamp<double>(p.y + kSeedInset, 12, height_ - 12), 0});
        const std::vector<Seed> homes = seeds;
        size_t visible = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                visible += (picture.get(x, y) >> 24) != 0;
        const double target = static_cast<double>(visible) / count();
        for (int round = 0; round < kBalanceRounds; ++round) {
            std::vector<double> sumX(count(), 0), sumY(count(), 0), area(count(), 0);
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x) {
                    if ((picture.get(x, y) >> 24) == 0) continue;
                    double best = std::numeric_limits<double>::max();
                    int owner = kNone;
                    for (int k = 0; k < count(); ++k) {
                        if (!allowed(k, x, y)) continue;
                        const double dx = x - seeds[k].x, dy = y - seeds[k].y;
                        // Squared distance less the weight, so a heavier piece reaches further: 10
                        // pixels away with weight 100 counts as 0 and beats a weightless point 5
                        // pixels away, which counts as 25. On a tie the lower index wins.
                        const double d = dx * dx + dy * dy - seeds[k].weight;
                        if (d < best) best = d, owner = k;
                    }
                    labels_[index(x, y)] = owner;
                    // No corner reaches this pixel. piecePlaces puts piece 0 at (0, 0), which
                    // reaches the whole picture, so its places never lead here.
                    if (owner == kNone) continue;
                    sumX[owner] += x, sumY[owner] += y, area[owner] += 1;
                }
            // Half way between the piece's middle and its home near the corner, so that each piece keeps
            // its picture close to its image's top-left corner.
            for (int k = 0; k < count(); ++k) {
                // A piece that won no pixels has no middle; its point stays where it is and only
                // its weight grows.
                if (area[k] > 0) {
                    seeds[k].x = (sumX[k] / area[k] + homes[k].x) / 2;
                    seeds[k].y = (sumY[k] / area[k] + homes[k].y) / 2;
                }
                // With a target of 5000 pixels, a piece of 4600 gains 100 and one of 5400 loses
                // 100.
                seeds[k].weight += kBalanceGain * (target - area[k]);
            }
        }
    }

    // Flood fill over the four direct neighbours, with the growing result list as its queue. The
    // start must carry a piece's label, not kNone.
    std::vector<Pixel> component(Pixel start, std::vector<char>& seen) const {
        const int k = at(start.x, start.y);
        std::vector<Pixel> out{start};
        seen[index(start.x, start.y)] = 1;
        for (size_t i = 0; i < out.size(); ++i)
            for (const Pixel d : {Pixel{1, 0}, Pixel{-1, 0}, Pixel{0, 1}, Pixel{0, -1}}) {
                const Pixel n{out[i].x + d.x, out[i].y + d.y};
                // The label test has to come first: it rejects positions outside the picture, for
                // which index() would point to a wrong or missing element.
                if (at(n.x, n.y) != k || seen[index(n.x, n.y)]) continue;
                seen[index(n.x, n.y)] = 1;
                out.push_back(n);
            }
        return out;
    }

    std::vector<std::vector<Pixel>> components(int k) const {
        std::vector<char> seen(labels_.size(), 0);
        std::vector<std::vector<Pixel>> out;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) == k && !seen[index(x, y)]) out.push_back(component({x, y}, seen));
        return out;
    }

    // Stray fragments of a piece go to the neighbour that borders them most and can take them.
    void mergeIslands(int k) {
        auto parts = components(k);
        if (parts.size() < 2) return;
        // The largest part comes first and stays with the piece; only the others may move.
        std::sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
        for (size_t i = 1; i < parts.size(); ++i) {
            std::vector<int> border(places_.size(), 0);
            for (const Pixel p : parts[i])
                for (const Pixel d : {Pixel{1, 0}, Pixel{-1, 0}, Pixel{0, 1}, Pixel{0, -1}}) {
                    const int n = at(p.x + d.x, p.y + d.y);
                    if (n != kNone && n != k) ++border[n];
                }
            int target = kNone;
            for (int j = 0; j < count(); ++j) {
                const bool fits = std::all_of(parts[i].begin(), parts[i].end(),
                                              [&](Pixel p) { return allowed(j, p.x, p.y); });
                // The piece itself is never chosen, as its own border count stays zero. Equal
                // borders go to the lower index.
                if (fits && border[j] > 0 && (target == kNone || border[j] > border[target])) target = j;
            }
            // No bordering piece can show the whole fragment, so it stays a separate part of this
            // piece.
            if (target == kNone) continue;
            for (const Pixel p : parts[i])
                labels_[index(p.x, p.y)] = target;
        }
    }

    // A round knob of `from` pushed across the cut at `edge` into `into`, if it fits.
    bool tryTab(int from, int into, double ex, double ey, double nx, double ny) {
        // The centre lies 7.5 pixels past the cut, so the disc of radius 10 reaches 17.5 pixels
        // into the neighbour and overlaps its own piece by 2.5, joined by a neck about 13 pixels
        // wide.
        const double cx = ex + nx * kTabDepth * kTabRadius, cy = ey + ny * kTabDepth * kTabRadius;
        const int r = static_cast<int>(std::ceil(kTabRadius));
        std::vector<Pixel> flips;
        for (int y = static_cast<int>(cy) - r - 1; y <= static_cast<int>(cy) + r + 1; ++y)
            for (int x = static_cast<int>(cx) - r - 1; x <= static_cast<int>(cx) + r + 1; ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > kTabRadius) continue;
                const int label = at(x, y);
                if (label == from) continue;
                // A third piece, a pixel without an owner or one that the image of `from` cannot
                // show rules the knob out. No label has changed yet, so nothing needs undoing.
                if (label != into || !allowed(from, x, y)) return false;
                flips.push_back({x, y});
            }
        // At least 126 of the disc's roughly 314 pixels must change hands, or the knob would
        // hardly show.
        if (flips.size() < 0.4 * 3.14159 * kTabRadius * kTabRadius) return false;
        for (const Pixel p : flips)
            labels_[index(p.x, p.y)] = from;
        // A knob that splits the neighbour is taken back. Every flipped pixel belonged to `into`,
        // so one label restores them all.
        if (components(into).size() == 1) return true;
        for (const Pixel p : flips)
            labels_[index(p.x, p.y)] = into;
        return false;
    }

    void addTab(int a, int b) {
        std::vector<Pixel> cut;
        std::vector<Pixel> towardB;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (at(x, y) != a) continue;
                // A pixel with two sides on b is entered twice, once per direction, which keeps
                // cut and towardB in step.
                for (const Pixel d : {Pixel{1, 0}, Pixel{-1, 0}, Pixel{0, 1}, Pixel{0, -1}})
                    if (at(x + d.x, y + d.y) == b) cut.push_back({x, y}), towardB.push_back(d);
            }
        if (cut.size() < kMinCutLength) return;
        double mx = 0, my = 0;
        for (const Pixel p : cut)
            mx += p.x, my += p.y;
        mx /= cut.size(), my /= cut.size();
        // The mean of a bent cut can lie off the cut, so the knob goes to the cut pixel nearest to
        // it.
        const auto middle = std::min_element(cut.begin(), cut.end(), [&](Pixel p, Pixel q) {
            return std::hypot(p.x - mx, p.y - my) < std::hypot(q.x - mx, q.y - my);
        });
        // Summing the directions within 20 pixels smooths the stair steps of a slanted cut.
        // Opposite directions can cancel to zero, and then there is no knob.
        double nx = 0, ny = 0;
        for (size_t i = 0; i < cut.size(); ++i)
            if (std::hypot(cut[i].x - middle->x, cut[i].y - middle->y) < 2 * kTabRadius)
                nx += towardB[i].x, ny += towardB[i].y;
        const double length = std::hypot(nx, ny);
        if (length == 0) return;
        nx /= length, ny /= length;
        // From the pixel's centre half a pixel on to the cut itself: middle (100, 50) with normal
        // (1, 0) gives (101, 50.5), and tryTab centres the knob on (108.5, 50.5).
        const double ex = middle->x + 0.5 + nx * 0.5, ey = middle->y + 0.5 + ny * 0.5;
        // The parity of the index sum decides who tries first, so that knobs and hollows mix. If
        // neither direction fits, the cut stays plain.
        if ((a + b) % 2 == 0) {
            if (!tryTab(a, b, ex, ey, nx, ny)) tryTab(b, a, ex, ey, -nx, -ny);
        } else if (!tryTab(b, a, ex, ey, -nx, -ny)) {
            tryTab(a, b, ex, ey, nx, ny);
        }
    }

    int width_, height_;
    std::span<const PiecePlace> places_;
    std::vector<int> labels_;
};

uint32_t premultiplied(uint32_t rgb, uint32_t alpha) {
    // Cairo expects colours already multiplied by alpha: white at alpha 120 becomes 120 per
    // channel, and 0x4a (74) at 235 becomes 68.
    const auto channel = [&](int shift) { return ((rgb >> shift) & 0xff) * alpha / 255; };
    return alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// On the border when a pixel of another piece (or nothing) lies within two pixels.
bool onBorder(const PieceMap& map, int k, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (map.at(x + dx, y + dy) != k) return true;
    return false;
}

CutPiece renderPiece(const PieceMap& map, const Pixels& picture, int k, PiecePlace place) {
    // Only the right and bottom ends are measured, as the image has to start at the corner:
    // place.x = -20 and right = 99 give 120 columns, the first 20 of them empty.
    int right = -1, bottom = -1, pixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (map.at(x, y) == k) right = std::max(right, x), bottom = std::max(bottom, y), ++pixels;
    if (pixels < kMinPiecePixels)
        throw std::runtime_error("jigsaw piece " + std::to_string(k + 1) + " would be almost empty");
    CutPiece out{Canvas(right - place.x + 1, bottom - place.y + 1),
                 Canvas(right - place.x + 1, bottom - place.y + 1)};
    const uint32_t fill = premultiplied(0xffffff, 120), dark = premultiplied(0x4a3f5c, 235),
                   light = premultiplied(0xffffff, 235);
    {
        // The inner scope ends the pixel access, marking both surfaces dirty, before the canvases
        // are returned.
        Pixels piece(out.piece), outline(out.outline);
        for (int y = std::max(place.y, 0); y <= bottom; ++y)
            for (int x = std::max(place.x, 0); x <= right; ++x) {
                if (map.at(x, y) != k) continue;
                piece.set(x - place.x, y - place.y, picture.get(x, y));
                // Squares of four pixels alternate, counted from the picture's origin: (0, 0) is
                // dark, (4, 0) light, (4, 4) dark.
                const bool dash = ((x >> 2) + (y >> 2)) % 2 == 0;
                outline.set(x - place.x, y - place.y, !onBorder(map, k, x, y) ? fill : dash ? dark : light);
            }
    }
    return out;
}

} // namespace

std::vector<CutPiece> cutPicture(const Canvas& picture, std::span<const PiecePlace> places) {
    const Pixels pixels(picture);
    const PieceMap map(pixels, places);
    std::vector<CutPiece> pieces;
    for (int k = 0; k < map.count(); ++k)
        pieces.push_back(renderPiece(map, pixels, k, places[k]));
    return pieces;
}

} // namespace assetgen::jigsaw
