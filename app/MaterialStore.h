#pragma once

#include <QWidget>

// The home window of the plan, the point texts and the information texts
// (docs/architecture.md). It is never shown; its tables live in the lesson data.
class MaterialStore : public QWidget {
public:
    MaterialStore() { setObjectName(QStringLiteral("MaterialStore")); }
};
