#include "platform/report/paint.h"

#include "platform/report/fonts.h"
#include "platform/report/outputfile.h"

#include <QPainter>
#include <QPdfWriter>

namespace vz::report {

namespace {

Qt::Alignment alignment(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}


} // namespace

void paintPage(QPainter &painter, const Page &page, double dpiX, double dpiY)
{
    const double fx = dpiX / 25.4, fy = dpiY / 25.4;
    auto toDevice = [&](const QRectF &mm) {
        return QRectF(mm.left() * fx, mm.top() * fy, mm.width() * fx, mm.height() * fy);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Item &item : page.items) {
        switch (item.kind) {
        case Item::Kind::Text:
            painter.setPen(Qt::black);
            painter.setFont(toQFont(item.font));
            painter.drawText(toDevice(item.rect), int(alignment(item.align) | Qt::AlignTop | Qt::TextSingleLine),
                             item.text);
            break;
        case Item::Kind::Line:
        case Item::Kind::Box: {
            QPen pen(Qt::black);
            pen.setWidthF(item.pen * fx);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(item.pen > 0 ? pen : QPen(Qt::NoPen));
            const QRectF r = toDevice(item.rect);
            if (item.kind == Item::Kind::Line) {
                painter.drawLine(r.topLeft(), r.bottomRight());
            } else {
                painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(r);
                painter.setBrush(Qt::NoBrush);
            }
            break;
        }
        case Item::Kind::Picture: {
            QRectF target = toDevice(item.rect);
            if (item.keepAspect && !item.image.isNull()) {
                // Scaled to fit the frame, keeping its shape, at the top left.
                const QSizeF size = QSizeF(item.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target.setSize(size);
            }
            painter.drawImage(target, item.image);
            break;
        }
        }
    }
    painter.restore();
}

bool paintPages(QPainter &painter, QPagedPaintDevice &device, const Document &document,
                const std::atomic<bool> *stop)
{
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    for (int i = 0; i < document.pages.size(); ++i) {
        if (stop && stop->load())
            return false;
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, document.pages[i], dpiX, dpiY);
    }
    return true;
}

Outcome writePdf(const Document &document, const QString &path, const std::atomic<bool> *stop)
{
    if (document.stopped)
        return Outcome::stopped();
    OutputFile file(path);
    QString error;
    if (!file.open(&error))
        return Outcome::failed(error);
    bool complete = false;
    {
        QPdfWriter writer(file.device());
        writer.setPageLayout(document.pageLayout);
        writer.setResolution(1200);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Vazido"));
        QPainter painter;
        if (!painter.begin(&writer))
            return Outcome::failed(file.writeError());
        complete = paintPages(painter, writer, document, stop);
        painter.end();
    }
    if (!complete)
        return stop && stop->load() ? Outcome::stopped() : Outcome::failed(file.writeError());
    if (!file.commit(&error))
        return Outcome::failed(error);
    return Outcome::done();
}

} // namespace vz::report
