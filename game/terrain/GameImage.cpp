/*
 * Builds pictures from a file or from memory and answers point queries through short-lived views
 * of the image's own pixels.
 */
#include "game/terrain/GameImage.h"

GameImage* GameImage::create(const std::string& filename) {
    return ax::createAutoreleased<GameImage>(filename);
}

GameImage* GameImage::createWithRawData(const uint8_t* rgba, int width, int height) {
    return ax::createAutoreleased<GameImage>(&GameImage::initWithRawData, rgba, width, height);
}

TerrainPixels GameImage::pixels() {
    // The view holds the image's data pointer, so writes through it change the image itself.
    return TerrainPixels{getData(), getWidth(), getHeight()};
}

TerrainPixels GameImage::readView() const {
    // Reads only: the view type is shared with the writers.
    return TerrainPixels{const_cast<uint8_t*>(getData()), getWidth(), getHeight()};
}

bool GameImage::getIsClearAtPoint(const ax::Vec2& point) const {
    return readView().isClear(point.x, point.y);
}

ax::Color4B GameImage::getColorAtPoint(const ax::Vec2& point) const {
    return readView().colorAt(point.x, point.y);
}

// This changes memory only; a texture already made from the image needs its own update, as in
// GameMap::attacked.
void GameImage::setColorAtPoint(const ax::Color4B& color, const ax::Vec2& point) {
    pixels().setColor(color, point.x, point.y);
}
