#include "platform/report/gif.h"

#include "platform/report/outputfile.h"

#include <QHash>
#include <QIODevice>
#include <QList>

#include <gif_lib.h>

#include <algorithm>
#include <limits>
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

// At most this many of the most frequent colours (white and the colours
// asked for first) keep their exact value in a picture of more than 256
// colours; the rest of the palette is made for the others.
constexpr int kKeptColours = 64;

// The palette for the colours of a picture of more than 256: the kept
// colours as they are, and for the other colours the means of boxes cut at
// the median of their widest channel (weighted by how often each occurs),
// until the palette is full.
QList<QRgb> reducedPalette(const QHash<QRgb, qint64> &counts, const QList<QRgb> &kept)
{
    QList<QRgb> palette = kept;
    struct Entry {
        QRgb colour;
        qint64 count;
    };
    std::vector<Entry> rest;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (!kept.contains(it.key()))
            rest.push_back({it.key(), it.value()});
    // A box is a range of `rest`, with the channel its colours spread most
    // in and how far.
    struct Box {
        size_t begin, end;
        int channel = 0, width = 0;
    };
    auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
    auto measured = [&](size_t begin, size_t end) {
        Box b{begin, end};
        b.width = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (size_t i = begin; i < end; ++i) {
                lo = qMin(lo, channel(rest[i].colour, ch));
                hi = qMax(hi, channel(rest[i].colour, ch));
            }
            if (hi - lo > b.width) {
                b.width = hi - lo;
                b.channel = ch;
            }
        }
        return b;
    };
    std::vector<Box> boxes;
    if (!rest.empty())
        boxes.push_back(measured(0, rest.size()));
    const size_t room = size_t(256 - palette.size());
    while (boxes.size() < room) {
        // The box whose colours lie furthest apart is cut.
        int cutAt = -1, cutWidth = 0;
        for (size_t b = 0; b < boxes.size(); ++b)
            if (boxes[b].end - boxes[b].begin >= 2 && boxes[b].width > cutWidth) {
                cutWidth = boxes[b].width;
                cutAt = int(b);
            }
        if (cutAt < 0)
            break; // every box holds one colour
        const Box box = boxes[size_t(cutAt)];
        std::sort(rest.begin() + qsizetype(box.begin), rest.begin() + qsizetype(box.end),
                  [&](const Entry &a, const Entry &b) { return channel(a.colour, box.channel) < channel(b.colour, box.channel); });
        qint64 total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += rest[i].count;
        qint64 seen = 0;
        size_t middle = box.begin + 1;
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            seen += rest[i].count;
            middle = i + 1;
            if (seen * 2 >= total)
                break;
        }
        boxes[size_t(cutAt)] = measured(box.begin, middle);
        boxes.push_back(measured(middle, box.end));
    }
    for (const Box &b : boxes) {
        qint64 r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            const qint64 c = rest[i].count;
            r += qRed(rest[i].colour) * c;
            g += qGreen(rest[i].colour) * c;
            bl += qBlue(rest[i].colour) * c;
            n += c;
        }
        palette.append(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((bl + n / 2) / n)));
    }
    return palette;
}

// The image's pixels as palette indices, with the palette (padded to a power
// of two, as the format wants it). The colours are taken as they are when
// there are 256 or fewer; otherwise white, the colours asked for and the
// most frequent ones are kept as they are and the others reduced.
void indexed(const QImage &rgb, const QList<QColor> &keep, std::vector<GifByteType> &pixels,
             QList<GifColorType> &gifPalette)
{
    const int w = rgb.width(), h = rgb.height();
    pixels.assign(size_t(w) * size_t(h), 0);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ++counts[line[x] & 0xffffff];
    }
    QList<QRgb> palette;
    if (counts.size() <= 256) {
        palette = counts.keys();
        std::sort(palette.begin(), palette.end());
    } else {
        QList<QRgb> kept;
        auto keepColour = [&](QRgb c) {
            c &= 0xffffff;
            if (kept.size() < kKeptColours && counts.contains(c) && !kept.contains(c))
                kept.append(c);
        };
        keepColour(qRgb(255, 255, 255));
        for (const QColor &c : keep)
            keepColour(c.rgb());
        QList<QPair<qint64, QRgb>> frequent;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            frequent.append({it.value(), it.key()});
        std::sort(frequent.begin(), frequent.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (const auto &[count, colour] : frequent) {
            if (kept.size() >= kKeptColours)
                break;
            keepColour(colour);
        }
        palette = reducedPalette(counts, kept);
    }
    // Every colour of the picture to its palette entry: itself where it is
    // there, else the nearest.
    QHash<QRgb, int> index;
    for (int i = 0; i < palette.size(); ++i)
        index.insert(palette[i], i);
    auto nearest = [&](QRgb c) {
        int best = 0;
        qint64 bestDistance = std::numeric_limits<qint64>::max();
        for (int i = 0; i < palette.size(); ++i) {
            const qint64 dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                         db = qBlue(c) - qBlue(palette[i]);
            const qint64 d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (!index.contains(it.key()))
            index.insert(it.key(), nearest(it.key()));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = GifByteType(index.value(line[x] & 0xffffff));
    }
    for (QRgb c : palette)
        gifPalette.append(GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
    int padded = 2; // the format's smallest palette
    while (padded < gifPalette.size())
        padded *= 2;
    while (gifPalette.size() < padded)
        gifPalette.append(GifColorType{0, 0, 0});
}

} // namespace

Outcome writeGif(const QImage &image, const QString &path, const QList<QColor> &keep)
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
    indexed(rgb, keep, pixels, palette);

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
