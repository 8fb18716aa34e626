/*
 * A page request naming one feature; it passes false to PageRequest, so no typed text is kept.
 */
#include "permissionrequest.h"

#include <utility>

PermissionRequest::PermissionRequest(Feature feature, QUrl origin)
    : PageRequest(std::move(origin), false)
    , m_feature(feature)
{}
