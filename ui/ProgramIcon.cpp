#include "ui/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <optional>

namespace ui {
namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Qt decodes every image of an icon when it is added, about a tenth of the lesson's start-up
// for seven sizes; most platforms then ask for one or two. The images are read when first asked.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : kSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    const QIcon& icon()
    {
        if (!m_icon) {
            m_icon.emplace();
            for (int size : kSizes)
                m_icon->addFile(QStringLiteral(":/icons/%1x%1/bg.example.LessonLinprog.png").arg(size), QSize(size, size));
        }
        return *m_icon;
    }

    std::optional<QIcon> m_icon;
};

} // namespace

QIcon programIcon() { return QIcon(new ProgramIconEngine); }

} // namespace ui
