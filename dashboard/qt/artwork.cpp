#include "dashboard/qt/artwork.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>

namespace tachlyn {
namespace {

struct ImageListDesign {
  QSize size;
  std::array<const char*, 2> pictures;
};

// ImageList1: fuel pump and laps symbol; ImageList2: the light switch on (0) and off (1).
const std::array<ImageListDesign, 2> kImageLists = {{
    {{16, 16}, {":/art/fuel-pump.svg", ":/art/laps.svg"}},
    {{47, 45}, {":/art/light-switch-on.svg", ":/art/light-switch-off.svg"}},
}};

}  // namespace

QImage RenderArtwork(const QString& path) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

QImage WithoutKeyColour(const QImage& image) {
  if (image.isNull()) return image;
  QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = keyed.pixel(0, keyed.height() - 1);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x) {
      if (line[x] == key) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return keyed;
}

bool IsOpaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    if (!std::all_of(line, line + pixels.width(), [](QRgb p) { return qAlpha(p) == 255; })) {
      return false;
    }
  }
  return true;
}

QImage ImageListPicture(ImageList list, int index) {
  const ImageListDesign& design = kImageLists[static_cast<std::size_t>(list)];
  if (index < 0 || static_cast<std::size_t>(index) >= design.pictures.size()) return {};
  return RenderArtwork(QString::fromLatin1(design.pictures[static_cast<std::size_t>(index)]));
}

QSize ImageListSize(ImageList list) { return kImageLists[static_cast<std::size_t>(list)].size; }

}  // namespace tachlyn
