#include "platform/report/gif.h"

#include "platform/report/outputfile.h"

#include <QHash>
#include <QIODevice>
#include <QList>

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace vz::report {

namespace {

// The largest picture written: a chart is a few hundred pixels each way;
// the format itself allows 65,535.
constexpr int kMostPixelsEachWay = 16384;

int writeToDevice(GifFileType *gif, const GifByteType *bytes, int length)
{
    auto *device = static_cast<QIODevice *>(gif->UserData);
    return int(device->write(reinterpret_cast<const char *>(bytes), length));
}

struct MapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// The image's pixels as palette indices, with the palette (padded to a power
// of two, as the format wants it). The colours are taken as they are when
// there are 256 or fewer, else reduced by median cut.
bool indexed(const QImage &rgb, std::vector<GifByteType> &pixels, QList<GifColorType> &palette)
{
    const int w = rgb.width(), h = rgb.height();
    pixels.assign(size_t(w) * size_t(h), 0);
    QHash<QRgb, int> colours;
    bool few = true;
    for (int y = 0; y < h && few; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x] & 0xffffff;
            auto it = colours.constFind(c);
            if (it == colours.constEnd()) {
                if (colours.size() == 256) {
                    few = false;
                    break;
                }
                it = colours.insert(c, int(colours.size()));
                palette.append(GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
            }
            pixels[size_t(y) * size_t(w) + size_t(x)] = GifByteType(it.value());
        }
    }
    if (!few) {
        std::vector<GifByteType> r(pixels.size()), g(pixels.size()), b(pixels.size());
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                r[i] = GifByteType(qRed(line[x]));
                g[i] = GifByteType(qGreen(line[x]));
                b[i] = GifByteType(qBlue(line[x]));
            }
        }
        int size = 256;
        std::vector<GifColorType> map(256);
        if (GifQuantizeBuffer(unsigned(w), unsigned(h), &size, r.data(), g.data(), b.data(), pixels.data(), map.data())
            != GIF_OK)
            return false;
        palette = QList<GifColorType>(map.begin(), map.begin() + qBound(1, size, 256));
    }
    int padded = 2; // the format's smallest palette
    while (padded < palette.size())
        padded *= 2;
    while (palette.size() < padded)
        palette.append(GifColorType{0, 0, 0});
    return true;
}

} // namespace

Outcome writeGif(const QImage &image, const QString &path)
{
    OutputFile file(path);
    if (image.isNull() || image.width() > kMostPixelsEachWay || image.height() > kMostPixelsEachWay)
        return Outcome::failed(file.writeError());

    // Transparent parts on white, as the picture stands on paper.
    QImage rgb(image.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            auto *dst = reinterpret_cast<QRgb *>(rgb.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb p = src[x];
                const int a = qAlpha(p);
                dst[x] = qRgb(qRed(p) + 255 - a, qGreen(p) + 255 - a, qBlue(p) + 255 - a);
            }
        }
    }
    std::vector<GifByteType> pixels;
    QList<GifColorType> palette;
    if (!indexed(rgb, pixels, palette))
        return Outcome::failed(file.writeError());

    QString error;
    if (!file.open(&error))
        return Outcome::failed(error);
    int code = 0;
    GifFileType *gif = EGifOpen(file.device(), writeToDevice, &code);
    if (!gif)
        return Outcome::failed(file.writeError());
    const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(int(palette.size()), palette.constData()));
    bool ok = map != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, rgb.width(), rgb.height(), 8, 0, map.get()) == GIF_OK
             && EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < rgb.height(); ++y)
            ok = EGifPutLine(gif, pixels.data() + size_t(y) * size_t(rgb.width()), rgb.width()) == GIF_OK;
    }
    // Closing writes the trailer and frees the handle in every case.
    ok = EGifCloseFile(gif, &code) == GIF_OK && ok;
    if (!ok)
        return Outcome::failed(file.writeError());
    if (!file.commit(&error))
        return Outcome::failed(error);
    return Outcome::done();
}

} // namespace vz::report
