// The maker's contact address and notice line, shown by the warning and About
// dialogs.
#pragma once

#include <QString>

// Set by the build, which also names it in the package; until a real address
// exists, one in the reserved korvane.example domain.
inline const QString ContactAddress = QStringLiteral(PELNIX_CONTACT_ADDRESS);
inline const QString ContactUrl = QStringLiteral("mailto:") + ContactAddress;

// Set by the build, which also writes it into the Windows version information.
inline const QString CopyrightNotice = QStringLiteral(PELNIX_COPYRIGHT);
