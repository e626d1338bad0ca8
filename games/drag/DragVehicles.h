#pragma once
// The drag game's vehicles: per set and letter the vehicle's name (its engine sounds and drawing) and
// its drive record, and the number of engine sounds of each name.
#include <array>
#include <string_view>

namespace DragVehicles {

inline constexpr int SET_COUNT = 18, PER_SET = 4;

inline constexpr const char* index_name[PER_SET] = {"a", "b", "c", "d"};

inline constexpr std::string_view VEHICLE_NAME[SET_COUNT][PER_SET] = {
    {"car", "ambu", "car", "bus"},
    {"van", "van", "van", "police"},
    {"dig_bobcat", "tractor", "tractor", "tractor"},
    {"car", "exca", "racecar", "van"},
    {"car", "bus", "van", "exca"},
    {"van", "exca", "exca", "dig_pecker"},
    {"fire", "exca", "exca", "car"},
    {"car", "exca", "van", "vespa"},
    {"dig_pecker", "car", "racecar", "car"},
    {"dig_pecker", "dig_pecker", "tractor", "exca"},
    {"van", "van", "exca", "exca"},
    {"blimp", "blimp", "blimp", "blimp"},
    {"ambu", "car", "dig_bobcat", "moto"},
    {"bus", "van", "dig_bobcat", "dig_pecker"},
    {"racecar", "truck", "exca", "moto"},
    {"blimp", "blimp", "van", "van"},
    {"car", "car", "truck", "truck"},
    {"truck", "racecar", "exca", "dig_pecker"},
};

// Speed of the drive in points per second, its rise, and the outline's place in the layout root.
struct VehiclePath {
    int speed, rise, x, y;
};

namespace detail {
inline constexpr int SPEED[SET_COUNT][PER_SET] = {
    {90, 60, 45, 35},    {90, 60, 45, 35},   {90, 60, 45, 35},   {90, 60, 110, 50},  {110, 110, 120, 110},
    {90, 60, 45, 35},    {90, 60, 45, 35},   {90, 90, 45, 35},   {90, 90, 145, 135}, {90, 90, 45, 85},
    {90, 60, 70, 50},    {90, 80, 70, 50},   {90, 110, 70, 50},  {90, 110, 50, 70},  {110, 70, 70, 50},
    {100, 140, 150, 70}, {110, 70, 110, 50}, {110, 70, 100, 50},
};
struct Place {
    int x, y;
};
inline constexpr Place SET0_PLACES[PER_SET] = {{150, 200}, {500, 150}, {250, 400}, {600, 350}};
inline constexpr Place SWAPPED_PLACES[PER_SET] = {{150, 220}, {500, 150}, {600, 450}, {250, 480}};
inline constexpr Place PLACES[PER_SET] = {{150, 220}, {500, 150}, {250, 480}, {600, 450}};
} // namespace detail

inline constexpr std::array<std::array<VehiclePath, PER_SET>, SET_COUNT> VEHICLE_PATH = [] {
    std::array<std::array<VehiclePath, PER_SET>, SET_COUNT> paths{};
    for (int s = 0; s < SET_COUNT; ++s) {
        const detail::Place* places = s == 0               ? detail::SET0_PLACES
                                      : s == 13 || s == 15 ? detail::SWAPPED_PLACES
                                                           : detail::PLACES;
        for (int i = 0; i < PER_SET; ++i)
            paths[s][i] = {detail::SPEED[s][i], 0, places[i].x, places[i].y};
    }
    paths[14][1].rise = 70; // the truck of set 14
    return paths;
}();

struct EngineSounds {
    std::string_view name;
    int count;
};
inline constexpr EngineSounds ENGINE_SOUNDS[] = {
    {"ambu", 4},  {"bus", 3},  {"car", 6},   {"dig_bobcat", 4}, {"dig_pecker", 3},
    {"exca", 24}, {"fire", 4}, {"moto", 4},  {"police", 4},     {"racecar", 4},
    {"truck", 7}, {"van", 4},  {"vespa", 2}, {"tractor", 3},    {"jet", 3},
};

// Engine sounds of a vehicle name; 1 for a name without its own list (the blimp).
constexpr int soundCount(std::string_view name) {
    for (const EngineSounds& e : ENGINE_SOUNDS)
        if (e.name == name) return e.count;
    return 1;
}

} // namespace DragVehicles
