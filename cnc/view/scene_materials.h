#pragma once
// The thirteen materials of the 3-D view, in their fixed order (the picture export finds the
// board's two materials by position), and the names the painter looks up.
#include "platform/scene/material.h"

inline constexpr const char* mat_drill_exported = "LibMatBorExpCNC";
inline constexpr const char* mat_focused = "LibMatSelOnTree";
inline constexpr const char* mat_not_exported = "LibMatCutNoExpCNC";
inline constexpr const char* mat_board = "LibMatPlyta";
inline constexpr const char* mat_direction = "LibMatCutDirection";
inline constexpr const char* mat_transparent = "LibMatTransparent";

inline constexpr int board_material_index = 9;
inline constexpr int transparent_material_index = 12;

void fill_scene_materials(scene::MaterialLibrary& library);
