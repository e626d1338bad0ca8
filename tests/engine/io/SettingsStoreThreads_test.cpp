// ctest labels: threads
// The settings store from several threads at once: a batch's writes stay together, no write is
// lost, and a reload in between leaves every entry either before or after it.
#include "engine/io/SettingsStore.h"
#include "tests/support/IostateSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using tb::SettingsStore;

TEST(SettingsStoreThreads, BatchesWritesAndReadsFromSeveralThreadsLoseNothing) {
    iostate::Sandbox box;
    SettingsStore& store = SettingsStore::instance();
    constexpr int ROUNDS = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t) {
        writers.emplace_back([&store, t] {
            const std::string key = "writer" + std::to_string(t);
            for (int i = 1; i <= ROUNDS; ++i) {
                SettingsStore::Batch batch(store);
                store.setIntegerForKey(key + ".a", i);
                store.setIntegerForKey(key + ".b", i);
            }
        });
    }
    bool split = false;
    std::thread reader([&] {
        for (int i = 0; i < ROUNDS; ++i) {
            for (int t = 0; t < 3; ++t) {
                SettingsStore::Batch together(store);
                const std::string key = "writer" + std::to_string(t);
                split = split || store.getIntegerForKey(key + ".a") != store.getIntegerForKey(key + ".b");
            }
            if (i % 50 == 0) store.sync();
        }
    });
    for (std::thread& w : writers)
        w.join();
    reader.join();
    EXPECT_FALSE(split) << "a batch's two writes were seen apart";
    store.reload();
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(store.getIntegerForKey("writer" + std::to_string(t) + ".a"), ROUNDS);
        EXPECT_EQ(store.getIntegerForKey("writer" + std::to_string(t) + ".b"), ROUNDS);
    }
}

} // namespace
