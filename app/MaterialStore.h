#pragma once

#include <QWidget>

// The window that keeps the plan, the point texts and the information texts in the lesson's
// design. It is never shown; its tables live in the lesson data.
class MaterialStore : public QWidget {
public:
    MaterialStore() { setObjectName(QStringLiteral("MaterialStore")); }
};
