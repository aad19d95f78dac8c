/*
 * Turns stems and image-list indexes into resource paths, renders the SVG found there, and keys or
 * inspects the pixels. DashPicture renders first, applies WithoutKeyColour when it is transparent,
 * then asks IsOpaque about the result. The functions share no state and answer a bad index or
 * artwork with an empty path or a null image.
 */
#include "dashboard/qt/artwork.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "core/strip_scale.h"
#include "dashboard/form1_design.h"

namespace tachlyn {

QImage RenderArtwork(const QString& path, double scale) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  const QSize own = renderer.defaultSize();
  QImage image(ScaledPixels(own.width(), scale), ScaledPixels(own.height(), scale),
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the SVG need not paint all of them.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(image.rect()));
  return image;
}

QImage WithoutKeyColour(const QImage& image) {
  if (image.isNull()) return image;
  QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = keyed.pixel(0, keyed.height() - 1);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x) {
      // The match is exact, alpha included: with a key of 0xFFFF00FF, a pixel of 0xFFFE00FF stays.
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return keyed;
}

bool IsOpaque(const QImage& image) {
  // A null image has no alpha channel and so counts as opaque; DashPicture checks isNull() first.
  if (!image.hasAlphaChannel()) return true;
  // Both formats keep alpha in the top byte of each pixel: read as they are, not copied.
  const bool argb32 = image.format() == QImage::Format_ARGB32 ||
                      image.format() == QImage::Format_ARGB32_Premultiplied;
  const QImage pixels = argb32 ? image : image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    if (!std::all_of(line, line + pixels.width(), [](QRgb p) { return qAlpha(p) == 255; })) {
      return false;
    }
  }
  return true;
}

QString ArtworkPath(std::string_view stem) {
  // The length is passed because a string_view need not end in a zero.
  return QStringLiteral(":/art/%1.svg").arg(QLatin1String(stem.data(), std::ssize(stem)));
}

QString ImageListArtwork(ImageList list, int index) {
  const design::ImageListDesign& design = design::kImageLists[static_cast<std::size_t>(list)];
  if (index < 0 || static_cast<std::size_t>(index) >= design.artwork.size()) return {};
  return ArtworkPath(design.artwork[static_cast<std::size_t>(index)]);
}

}  // namespace tachlyn
