#pragma once
// What the frame drawer asks of the graph library for a graph item. The graph
// class registers itself by name ("<library>.clsGraph"); a build without it fails
// on the first graph item the way a missing component does (429).
#include <string>

#include "platform/class_factory.h"
#include "render/core/pdf_module.h"
#include "render/frames/value_table.h"

namespace KestBSKObject2 {

struct GraphRequest {
    Long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string graph_file;
    Integer legend_only = 0;
    Integer point_size = 0;
    Integer type_face = 0;
    Long text_color = 0;
    Single zoom = 1;
    Long transparent_color = 16777215;
    Integer age_advanced_flag = 1;
    std::string program_dir;
    Integer device_color_bits = 0;
};

class GraphDrawer : public plat::ComObject {
public:
    virtual bool DrawGraph(DeviceRef device, const GraphRequest& request, const BridgeValueTable& table) = 0;
};

}  // namespace KestBSKObject2
