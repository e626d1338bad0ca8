/*
 * Shows a score text by running one action sequence on a bitmap-font label, whose last step hands
 * the label to freeFloatScore. That method takes it off the host and keeps it in the pool, where
 * the next putFloatScore looks before creating a new one. A label's ownership moves between host
 * and pool by reference count.
 */
#include "games/challenge/FloatScore.h"

#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"

namespace {
constexpr int LABEL_Z = 11;
constexpr float POP_SECONDS = 0.01f, RISE_SECONDS = 1.3f, FADE_SECONDS = 2.6f;
} // namespace

FloatScore::FloatScore(tb::ImageView* host, const char* charMapFile, int itemWidth, int itemHeight,
                       char startChar)
    : FloatScore(host, charMapFile, itemWidth, itemHeight, startChar, 10) {}

FloatScore::FloatScore(tb::ImageView* host, const char*, int, int, char, int maxPool_)
    : hostView(host), maxPool(maxPool_) {}

FloatScore::~FloatScore() {
    for (auto* label : pool)
        label->release();
    pool.clear();
}

void FloatScore::putFloatScore(const char* text, tb::Vec2 position) {
    putFloatScore(text, position, 0, tb::Color3B::RED, 0.1f);
}

void FloatScore::putFloatScore(const char* text, tb::Vec2 position, int, tb::Color3B colour, float delay) {
    tb::TextBMFont* label = nullptr;
    if (!pool.empty()) {
        label = pool.back();
        pool.pop_back();
        label->setString(text);
        hostView->addChild(label, LABEL_Z);
        label->release(); // the host holds it now
    } else {
        label = tb::TextBMFont::create(text, FONT);
        hostView->addChild(label, LABEL_Z);
    }
    label->setPosition(position);
    label->setColor(colour);
    label->setOpacity(255);
    // The delay is spent as a fade to opacity 1, so the text waits all but unseen and then appears
    // within 0.01 seconds. It rises for 1.3 seconds and goes on fading until 2.6.
    label->runAction(tb::Sequence::create({
        tb::FadeTo::create(POP_SECONDS, 0),
        tb::FadeTo::create(delay, 1),
        tb::FadeTo::create(POP_SECONDS, 255),
        tb::Spawn::create({
            tb::MoveTo::create(RISE_SECONDS, {position.x + 10, position.y + 60}),
            tb::FadeTo::create(FADE_SECONDS, 0),
        }),
        tb::CallFuncN::create([this](tb::Node* node) { freeFloatScore(node); }),
    }));
}

void FloatScore::freeFloatScore(tb::Node* node) {
    auto* label = static_cast<tb::TextBMFont*>(node);
    label->stopAllActions();
    // Removal drops the host's reference; this one keeps the label alive past it and becomes the
    // pool's.
    label->retain();
    label->removeFromParentAndCleanup(false);
    if (int(pool.size()) < maxPool) {
        pool.push_back(label);
        return;
    }
    label->release();
}
