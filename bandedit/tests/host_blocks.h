/*
 * Builds host entities in a project that belongs to the fixture. part and block fill an
 * EntityState with its kind and veneer counts, and part also sets a size. add names the state,
 * attaches its properties, applies any tweak last and adds it to the project. grain and mirrored
 * return such tweaks.
 */
#pragma once
// Parts and blocks of a stand-in host project, made with just the state a test names.
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/project.h"
#include "platform/runtime/float_text.h"

class HostBlocks : public ::testing::Test {
protected:
    using Properties = std::map<std::string, std::string>;
    using Tweak = std::function<void(host::EntityState&)>;

    // A 600 x 400 x 18 mm part with the given veneer counts along its length and width.
    host::CEntity& part(Properties properties, int32_t length = 0, int32_t width = 0, const Tweak& tweak = {}) {
        host::EntityState s;
        s.kind = host::EntityKind::part;
        // The size is in metres: 600 x 400 x 18 mm.
        s.size = float3(0.6, 0.4, 0.018);
        s.veneer_length_count = length;
        s.veneer_width_count = width;
        return add(std::move(s), std::move(properties), tweak);
    }
    host::CEntity& block(Properties properties, bool edged, int32_t length, int32_t width) {
        host::EntityState s;
        s.kind = host::EntityKind::block;
        s.edged = edged;
        s.veneer_length_count = length;
        s.veneer_width_count = width;
        return add(std::move(s), std::move(properties), {});
    }
    static Tweak grain(int32_t mode, const float4x4& texture = float4x4::identity()) {
        return [=](host::EntityState& s) {
            s.grain_mode = mode;
            // The texture defaults to identity, whose angle gives no turn in mode 0.
            s.texture_matrix = texture;
        };
    }
    static Tweak mirrored() {
        return [](host::EntityState& s) { s.mirrored = true; };
    }

    ComPtr<host::CProject> project = make_object<host::CProject>(nullptr);

private:
    host::CEntity& add(host::EntityState s, Properties properties, const Tweak& tweak) {
        // Names count up from "entity 1" in the order the entities are created.
        s.name = "entity " + rt::int_to_str(static_cast<int64_t>(project->entities().size()) + 1);
        s.properties = std::move(properties);
        // The tweak is applied last, so it can change anything set before it.
        if (tweak) tweak(s);
        return *project->add_entity(std::move(s));
    }
};
