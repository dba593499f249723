#pragma once
// The keys the editing window's view and tree handle, by the platform's virtual key codes that
// their handlers and the dimensioning speak.

inline constexpr int key_enter = 13;
inline constexpr int key_left = 37;
inline constexpr int key_up = 38;
inline constexpr int key_right = 39;
inline constexpr int key_down = 40;
inline constexpr int key_delete = 46;
inline constexpr int key_f5 = 116;

// The virtual key code of a toolkit key among those above; 0 for any other.
int virtual_key(int qt_key);

inline bool is_arrow_key(int key) { return key >= key_left && key <= key_down; }
// The keys the view takes: the arrows and Delete.
inline bool is_view_key(int key) { return is_arrow_key(key) || key == key_delete; }
