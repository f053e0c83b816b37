#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Object.h"

namespace velora {

class NetPackage;

/// A portal, and what is known of the map to which it leads.
class MapPortalData : public engine::Object {
public:
    void read(NetPackage* package);

    int16_t getMapId() const { return mapId_; }
    void setMapId(int16_t mapId) { mapId_ = mapId; }
    bool getMapCanPK() const { return mapCanPK_; }
    void setMapCanPK(bool mapCanPK) { mapCanPK_ = mapCanPK; }
    const std::string& getMapName() const { return mapName_; }
    void setMapName(std::string mapName) { mapName_ = std::move(mapName); }
    /// In map pixels.
    const std::vector<engine::Point>& getPortalCoord() const { return portalCoord_; }
    void setPortalCoord(std::vector<engine::Point> portalCoord) { portalCoord_ = std::move(portalCoord); }
    void addPortalCoord(int x, int y) { portalCoord_.emplace_back(x, y); }
    /// Whether it is drawn and can be used.
    bool getNeedVisible() const { return needVisible_; }
    void setNeedVisible(bool needVisible) { needVisible_ = needVisible; }
    /// Its own name in the scene file.
    const std::string& getIdName() const { return idName_; }
    void setIdName(std::string idName) { idName_ = std::move(idName); }

private:
    int16_t mapId_ = 0;
    bool mapCanPK_ = false;
    std::string mapName_;
    std::vector<engine::Point> portalCoord_;
    bool needVisible_ = true;
    std::string idName_;
};

}  // namespace velora
