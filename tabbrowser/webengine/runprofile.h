#pragma once

#include <memory>

class QObject;
class QWebEngineProfile;

namespace RunProfile {

// A profile whose pages' data (cookies, storage, the visited links that pages draw as
// visited) lasts for this run of the program only. The engine keeps visited links
// only for a named profile, and on disk, so the profile is named and keeps its disk
// data in a folder of the run's own, which only the user can enter and which goes when
// the process ends (its preferences too, which the engine writes before it is told
// where); its cache and cookies stay in memory. `keptWithProfile` lives as
// long as the profile does (a scheme handler the profile uses to its end).
std::shared_ptr<QWebEngineProfile> create(std::shared_ptr<QObject> keptWithProfile);

} // namespace RunProfile
