// Every screen at every visible width from 4:3 tablets to tall phones: each visible button lies whole
// inside the visible area and no two overlap.
#include "app/GameTable.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "games/memory/GameMemoLayer.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScreenShape.h"

#include <cmath>

#include <string>
#include <vector>

namespace {

class ScreenShapes : public DriverFixture {
  protected:
    // Checks the running screen's buttons at this width; `where` names the screen in failures.
    // Cards and pictures that take touches count as controls too: image widgets with those tags.
    void expectControlsFit(int width, const std::string& where, const std::string& popup = "",
                           std::pair<int, int> imageTags = {0, -1}) {
        std::vector<ControlBox> boxes;
        for (const ControlBox& b :
             visibleControls(parseDump(driver().dumpLines()), {"Button", "ImageView"}, popup)) {
            if (b.cls == "Button" || (b.tag >= imageTags.first && b.tag <= imageTags.second))
                boxes.push_back(b);
        }
        EXPECT_FALSE(boxes.empty()) << where;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const ControlBox& b = boxes[i];
            // The privacy button is centred on the right edge on purpose: it shows its left half.
            const bool onRightEdge = std::abs((b.left + b.right) / 2 - float(width)) < 0.5f;
            const float right = onRightEdge ? (b.left + b.right) / 2 : b.right;
            EXPECT_TRUE(b.left >= -0.5f && right <= width + 0.5f && b.bottom >= -0.5f && b.top <= 540.5f)
                << where << ": " << b.describe() << " is not whole on the " << width << "-point screen";
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(b.overlaps(boxes[j]))
                    << where << ": " << b.describe() << " overlaps " << boxes[j].describe();
        }
    }

    // Plays right answers until the challenge shows its full grid of twelve.
    void playChallengeToTheFullGrid() {
        for (int round = 0; round < 30; ++round) {
            const std::vector<DumpNode> nodes = parseDump(driver().dumpLines());
            if (findClass(nodes, "Button").size() >= 2 + 12 + 1 && allChoicesVisible(nodes)) return;
            for (const DumpNode& node : nodes) {
                const int tag = node.tag();
                if (tag < 200 || tag > 211 || node.field("visible") != "1") continue;
                if (!node.field("tex").ends_with("_2.kvrnt")) continue;
                run("tap-tag " + std::to_string(tag) + "\nwait 1.6");
                break;
            }
        }
        ADD_FAILURE() << "the challenge never showed its full grid";
    }

    static bool allChoicesVisible(const std::vector<DumpNode>& nodes) {
        int visible = 0;
        for (const DumpNode& node : nodes)
            visible += node.tag() >= 200 && node.tag() <= 211 && node.field("visible") == "1";
        return visible == 12;
    }
};

TEST_F(ScreenShapes, EveryControlIsWholeOnScreenAndApartAtEveryWidth) {
    for (int width : SHAPE_WIDTHS) {
        RunOptions options = shapeOptions(width);
        options.clock = "2026-06-01T09:00:00";
        options.server = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort());
        ASSERT_TRUE(start(options));
        // Each game button at the top of its pulse, one after the other.
        run("wait 0.5");
        for (size_t button = 0; button < gameTable().size(); ++button) {
            expectControlsFit(width, "menu, button " + std::to_string(button) + " pulsing");
            run("wait 2");
        }

        // The more-apps lobby over the menu, both pages.
        run("tap " + std::to_string(width - 60) + " 270\nwait 0.5");
        expectControlsFit(width, "lobby, first page", "UIDating");
        run("tap-tag 12\nwait 0.5");
        expectControlsFit(width, "lobby, second page", "UIDating");
        run("tap-tag 13\nwait 0.5");

        run("tap-tag 10\nwait 5");
        expectControlsFit(width, "challenge, first round");
        playChallengeToTheFullGrid();
        expectControlsFit(width, "challenge, full grid");
        run("wait 100");
        expectControlsFit(width, "challenge result", "WinLayer");
    }
}

// The memory game's boards as they are dealt and, with the next button, once every pair is found.
TEST_F(ScreenShapes, EveryMemoryBoardIsWholeOnScreenAndApartAtEveryWidth) {
    for (int width : SHAPE_WIDTHS) {
        RunOptions options = shapeOptions(width);
        options.seed = 5;
        ASSERT_TRUE(start(options));
        for (int type = 1; type <= 4; ++type) {
            const std::string where = "memory type " + std::to_string(type);
            tb::Director::instance().replaceScene(GameMemoLayer::scene(type, 1));
            expectControlsFit(width, where, "", {200, 211});
            auto* layer =
                dynamic_cast<GameMemoLayer*>(tb::Director::instance().getRunningScene()->getChildren()[0]);
            ASSERT_NE(layer, nullptr);
            for (int value = 0; value < layer->getTileCount() / 2; ++value) {
                for (int i = 0; i < layer->getTileCount(); ++i) {
                    if (layer->getCard(i) == value) run("tap-tag " + std::to_string(200 + i));
                }
            }
            expectControlsFit(width, where + ", won", "", {200, 211});
        }
    }
}

// Every game of the games table as the menu opens it (the tests above and the games' own tests check
// their later boards, pieces and vehicles).
TEST_F(ScreenShapes, EveryGameOpenedFromTheMenuIsWholeOnScreenAndApartAtEveryWidth) {
    for (int width : SHAPE_WIDTHS) {
        for (const GameDescriptor* game : gameTable()) {
            RunOptions options = shapeOptions(width);
            options.seed = 3;
            ASSERT_TRUE(start(options));
            run("wait 1\ntap-tag " + std::to_string(game->menuTag) + "\nwait 1.5");
            expectControlsFit(width, game->name);
        }
    }
}

// The fish game's buckets as a round starts and while the animals jump, one of them swollen to 1.5.
TEST_F(ScreenShapes, TheFishGameIsWholeOnScreenAndApartAtEveryWidth) {
    for (int width : SHAPE_WIDTHS) {
        RunOptions options = shapeOptions(width);
        ASSERT_TRUE(start(options));
        run("tap-tag 9\nwait 1");
        expectControlsFit(width, "fish, first round", "", {610, 612});
        // One of the three taps is right.
        run("tap-tag 610\ntap-tag 611\ntap-tag 612\nwait 1.5");
        expectControlsFit(width, "fish, jumping", "", {610, 612});
    }
}

} // namespace
