// The maker's contact address and notice line, shown by the warning and About
// dialogs.
#pragma once

#include <QString>

// Until a real address exists, one in the reserved korvane.example domain.
inline const QString ContactAddress = QStringLiteral("bugs@korvane.example");
inline const QString ContactUrl = QStringLiteral("mailto:") + ContactAddress;

inline const QString CopyrightNotice =
    QStringLiteral("Copyright © 2024 Korvane. All rights reserved.");
