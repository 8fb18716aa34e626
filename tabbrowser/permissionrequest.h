#pragma once

#include "pagerequest.h"

// A page asks to use a device or a kind of the user's data. Allowed or refused, the
// page is told; dismissed, it is refused this time only.
class PermissionRequest final : public PageRequest
{
    Q_OBJECT

public:
    enum class Feature
    {
        Location,
        Notifications,
        Camera,
        Microphone,
        CameraAndMicrophone,
        Screen,
        ScreenAndSound,
        ClipboardRead,
    };
    Q_ENUM(Feature)

    PermissionRequest(Feature feature, QUrl origin);

    Feature feature() const { return m_feature; }

private:
    Feature m_feature;
};
