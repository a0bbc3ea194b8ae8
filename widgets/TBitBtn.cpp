// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TBitBtn.h"

#include "TPicture.h"

#include <QBitmap>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

// The library's pictures are linked in from an archive, so they must be
// registered by hand before the first use.
static void InitResources() {
    Q_INIT_RESOURCE(widgets);
}

namespace {

// The picture's bottom-left pixel gives its transparent colour.
QIcon StockPicture(const QString& path) {
    QPixmap picture = TPicture::Load(path);
    const QImage image = picture.toImage();
    picture.setMask(QBitmap::fromImage(
        image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return QIcon(picture);
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : TButton(parent) {
    setIconSize(QSize(18, 18));
}

void TBitBtn::setKind(Kind kind) {
    if (kind == FKind) {
        return;
    }
    FKind = kind;
    if (FKind == Close) {
        InitResources();
        setIcon(StockPicture(QStringLiteral(":/widgets/door.xpm")));
        connect(this, &QAbstractButton::clicked, this, &TBitBtn::CloseWindow);
    } else {
        setIcon(QIcon());
        disconnect(this, &QAbstractButton::clicked, this, &TBitBtn::CloseWindow);
    }
}

void TBitBtn::CloseWindow() {
    window()->close();
}

void TBitBtn::PaintButton(QStylePainter& painter, const QStyleOptionButton& option) {
    if (option.icon.isNull()) {
        TButton::PaintButton(painter, option);
        return;
    }
    // The style's face and frame, then the picture and the caption laid out here: the
    // style's own layout leaves less room between them than the spacing asks.
    QStyleOptionButton face = option;
    face.icon = QIcon();
    face.text.clear();
    painter.drawControl(QStyle::CE_PushButton, face);

    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_On | QStyle::State_Sunken)) {
        contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    const QSize picture = option.iconSize;
    const int textWidth = option.fontMetrics.size(Qt::TextShowMnemonic, option.text).width();
    const int left = contents.x() + (contents.width() - picture.width() - Spacing - textWidth) / 2;
    const QIcon::Mode mode =
        !(option.state & QStyle::State_Enabled) ? QIcon::Disabled : QIcon::Normal;
    // The picture at its own pixels, each drawn as a block on a scaled screen, not blurred.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(
        QRect(QPoint(left, contents.y() + (contents.height() - picture.height()) / 2), picture),
        option.icon.pixmap(picture, 1.0, mode));
    const QRect caption(left + picture.width() + Spacing, contents.y(),
                        contents.right() + 1 - (left + picture.width() + Spacing),
                        contents.height());
    style()->drawItemText(&painter, caption,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, option.palette,
                          option.state & QStyle::State_Enabled, option.text, QPalette::ButtonText);
}
