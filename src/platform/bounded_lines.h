#pragma once

#include "core/common/bounded_lines.h"
#include "core/common/expected.h"

#include <QByteArray>
#include <QString>

namespace travik {

// The Qt side of core/common/bounded_lines.h: the file at `path`, read by its lines only as far
// as `limits` let it go.
Expected<QByteArray, LinesReadFailure> readBoundedLines(const QString& path,
                                                        const LineLimits& limits);

} // namespace travik
