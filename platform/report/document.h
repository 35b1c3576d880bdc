#pragma once

#include "platform/report/layout.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

namespace vz::report {

// A report laid out into pages: what the painter draws on PDF, printer and
// preview alike, and what the text exports write. Positions are millimetres
// from the paper's top left corner. A text item is one line of text, cut to
// its width already.
struct Item {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    QRectF rect;           // Line: from the top left to the bottom right corner
    QString text;          // Text
    FontSpec font;         // Text: the family is one installed here
    Align align = Align::Left;
    double pen = 0.2;      // Line, Box
    QColor fill;           // Box
    QImage image;          // Picture
    bool keepAspect = true; // Picture
};

struct Page {
    QList<Item> items;
};

struct Document {
    QString title;
    QPageLayout pageLayout; // the paper; its own margins are 0
    QMarginsF margins;      // the layout's margins, for text exports
    QList<Page> pages;
    // The run was stopped on request: the pages hold what was laid out
    // until then. Outputs refuse a stopped document.
    bool stopped = false;
};

// The text items of a page as lines: items whose tops lie within half a
// millimetre of each other form one line, left to right; lines top to bottom.
QList<QList<const Item *>> textLines(const Page &page);

} // namespace vz::report
