#pragma once
// Qt belongs to the host process: once a plug-in has brought it in, it stays loaded when the
// plug-in is unloaded. Qt cannot be unloaded and loaded again in one process, and what its
// libraries set up when they load lives as long as the process.
void keep_qt_loaded();
