/*
 * Hands out autoreleased sprites; a caller keeps one by parenting it.
 */
#include "games/jigsaw/PictureSprite.h"

PictureSprite* PictureSprite::create() {
    auto* sprite = new PictureSprite();
    sprite->autorelease();
    return sprite;
}
