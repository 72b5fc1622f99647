#include "ui/ProgramIcon.h"

#include "ui/ProgramIconPixels.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace ui {
namespace {

constexpr int kInstalledSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Qt decodes every image of an icon when it is added, and an X server is given every size the
// icon lists: the seven PNGs cost about a tenth of the lesson's start-up. So the icon lists only
// the small sizes window managers and Windows use, kept as raw pixels in the program; the larger
// PNGs are decoded only when some other size is asked for.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal)
            if (const IconPixels* small = smallIcon(size))
                return QPixmap::fromImage(QImage(small->rgba, small->size, small->size, QImage::Format_RGBA8888));
        return installedIcon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::min(rect.width(), rect.height());
        const QPixmap image = pixmap(QSize(side, side), mode, state);
        QRect place(QPoint(), image.size());
        place.moveCenter(rect.center());
        painter->drawPixmap(place, image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (smallIcon(size))
            return size;
        return installedIcon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const IconPixels& small : smallProgramIcons())
            sizes.append(QSize(small.size, small.size));
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    static const IconPixels* smallIcon(const QSize& size)
    {
        for (const IconPixels& small : smallProgramIcons())
            if (size == QSize(small.size, small.size))
                return &small;
        return nullptr;
    }

    const QIcon& installedIcon()
    {
        if (!m_installed) {
            m_installed.emplace();
            for (int size : kInstalledSizes)
                m_installed->addFile(QStringLiteral(":/icons/%1x%1/bg.example.LessonLinprog.png").arg(size),
                                     QSize(size, size));
        }
        return *m_installed;
    }

    std::optional<QIcon> m_installed;
};

} // namespace

QIcon programIcon() { return QIcon(new ProgramIconEngine); }

} // namespace ui
