// A text box's editor is built when its window is first shown: what code set before reads back
// as set and shows once built, where and as a screen reader would find it.
#include "TestSupport.h"

#include "ui/Label.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/Window.h"

#include <QPlainTextEdit>
#include <QtTest>

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void settingsBeforeTheEditorShowOnceBuilt();
    void tabFollowsThePositionsOfLateEditors();
    void focusGivenBeforeTheEditorGoesToItOnceShown();
    void hiddenBoxWaitsUntilMadeVisible();
};

void TestTextBox::settingsBeforeTheEditorShowOnceBuilt()
{
    ui::Window window(QStringLiteral("W"), QStringLiteral("W"));
    window.setClientSize(6000, 4000);
    auto* box = new ui::TextBox(window.client(), QStringLiteral("Box"));
    // Created after the box and lying over it, as a caption on a text box does.
    auto* cover = new ui::Label(window.client(), QStringLiteral("Cover"));
    cover->move(0, 0, 600, 600);
    box->move(300, 300, 3000, 1500);
    box->setText(QStringLiteral("a\r\nb"));
    box->setReadOnly(true);
    box->setFontSize(15);
    box->setBackColor(ui::rgb(0, 192, 0));
    box->setToolTip(QStringLiteral(" Подсказка "));
    box->setEnabled(false);

    QVERIFY(!window.findChild<QPlainTextEdit*>()); // a hidden window costs no editor
    QCOMPARE(box->text(), QStringLiteral("a\r\nb"));
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->fontSize(), 15.0);
    QCOMPARE(box->toolTip(), QStringLiteral(" Подсказка "));
    QVERIFY(!box->isEnabled());

    window.show();
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Box"));
    QVERIFY(edit);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->toPlainText(), QStringLiteral("a\nb"));
    QVERIFY(edit->isReadOnly() && !edit->isEnabled());
    QCOMPARE(edit->font().pointSizeF(), 15.0);
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(0, 192, 0));
    QCOMPARE(edit->toolTip(), QStringLiteral(" Подсказка "));
    QCOMPARE(edit->accessibleName(), QStringLiteral("Подсказка"));
    QCOMPARE(edit->geometry(), QRect(ui::toPixels(300), ui::toPixels(300), ui::toPixels(3300) - ui::toPixels(300),
                                     ui::toPixels(1800) - ui::toPixels(300)));
    QCOMPARE(window.client()->childAt(ui::toPixels(350), ui::toPixels(350)), cover->widget());
    QCOMPARE(box->text(), QStringLiteral("a\r\nb"));
}

void TestTextBox::tabFollowsThePositionsOfLateEditors()
{
    ui::Window window(QStringLiteral("W"), QStringLiteral("W"));
    window.setClientSize(6000, 4000);
    QList<ui::TextBox*> boxes; // top to bottom
    for (int i = 0; i < 3; ++i) {
        boxes.append(new ui::TextBox(window.client(), QStringLiteral("Box_%1").arg(i)));
        boxes[i]->move(100, 100 + 1200 * i, 2000, 1000);
    }
    window.orderTabsByPosition();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    boxes[0]->edit()->setFocus();
    for (int i = 1; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boxes[i]->edit());
    }
}

void TestTextBox::focusGivenBeforeTheEditorGoesToItOnceShown()
{
    ui::Window window(QStringLiteral("W"), QStringLiteral("W"));
    window.setClientSize(6000, 4000);
    QList<ui::TextBox*> boxes;
    for (int i = 0; i < 2; ++i) {
        boxes.append(new ui::TextBox(window.client(), QStringLiteral("Box_%1").arg(i)));
        boxes[i]->move(100, 100 + 1200 * i, 2000, 1000);
    }
    boxes[1]->setFocus();
    QVERIFY(!window.findChild<QPlainTextEdit*>());

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), boxes[1]->edit());
}

void TestTextBox::hiddenBoxWaitsUntilMadeVisible()
{
    ui::Window window(QStringLiteral("W"), QStringLiteral("W"));
    window.setClientSize(6000, 4000);
    auto* box = new ui::TextBox(window.client(), QStringLiteral("Box"));
    box->move(100, 100, 2000, 1000);
    box->setText(QStringLiteral("a"));
    box->setVisible(false);

    window.show();
    QVERIFY(!window.findChild<QPlainTextEdit*>());
    QVERIFY(!box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("a"));

    box->setVisible(true);
    auto* edit = window.findChild<QPlainTextEdit*>(QStringLiteral("Box"));
    QVERIFY(edit && edit->isVisible());
    QCOMPARE(edit->toPlainText(), QStringLiteral("a"));
}

QTEST_MAIN(TestTextBox)
#include "test_text_box.moc"
