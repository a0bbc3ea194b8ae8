#include "TBitBtn.h"

#include <QBitmap>
#include <QPixmap>

// The library's pictures are linked in from an archive, so they must be
// registered by hand before the first use.
static void InitResources() {
    Q_INIT_RESOURCE(widgets);
}

namespace {

// The picture's bottom-left pixel gives its transparent colour.
QIcon StockPicture(const QString& path) {
    QPixmap picture(path);
    const QImage image = picture.toImage();
    picture.setMask(QBitmap::fromImage(
        image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return QIcon(picture);
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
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
