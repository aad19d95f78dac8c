// The dashboard's pictures: artwork kept as SVG in the program's resources, rendered once at its
// own size, and the two image lists.
#pragma once

#include <QImage>
#include <QString>
#include <string_view>

#include "core/components.h"

namespace tachlyn {

// The artwork at `path` (a resource path) rendered at `scale` times its own size; a null image
// if missing.
QImage RenderArtwork(const QString& path, double scale = 1.0);

// The resource path of the artwork file with this stem.
QString ArtworkPath(std::string_view stem);

// The image with every pixel of the colour of its bottom-left pixel made see-through.
QImage WithoutKeyColour(const QImage& image);

// True when no pixel of the image is see-through, even in part.
bool IsOpaque(const QImage& image);

// The resource path of picture `index` of an image list; empty when the list has no such picture.
QString ImageListArtwork(ImageList list, int index);

}  // namespace tachlyn
