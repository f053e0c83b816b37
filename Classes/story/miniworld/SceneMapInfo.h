#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace velora {

/// What the mini world reads of a scene of the 2D editor: which map to load, and its portals.
struct SceneMapInfo {
    /// One portal of the scene, and the scene that it leads to.
    class MapPortalData {
    public:
        virtual ~MapPortalData() = default;

        virtual int16_t getMapId() const { return mapId_; }
        virtual void setMapId(int16_t mapId) { mapId_ = mapId; }
        virtual bool getMapCanPK() const { return mapCanPK_; }
        virtual void setMapCanPK(bool canPK) { mapCanPK_ = canPK; }
        virtual const std::string& getMapName() const { return mapName_; }
        virtual void setMapName(const std::string& name) { mapName_ = name; }
        virtual std::vector<engine::Point> getPortalCoord() const { return portalCoord_; }
        virtual void setPortalCoord(std::vector<engine::Point> points) { portalCoord_ = std::move(points); }
        void addPortalCoord(int x, int y) { portalCoord_.emplace_back(x, y); }

    private:
        int16_t mapId_ = 0;
        bool mapCanPK_ = false;
        std::string mapName_;
        std::vector<engine::Point> portalCoord_;
    };

    std::string projectName;
    std::string objectId;
    /// Reading another scene adds to these.
    std::vector<std::unique_ptr<MapPortalData>> portals;
};

}  // namespace velora
