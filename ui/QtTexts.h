#pragma once

class QApplication;

namespace ui {

// Qt's own texts in Bulgarian whatever the machine's language: "Да", "Не", "Отказ" on the
// standard buttons, the file choosers. For every program of the lesson; the translation stays
// with the application object.
void installBulgarianQtTexts(QApplication& app);

} // namespace ui
