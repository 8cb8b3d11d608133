#include "app/ferrowind.h"

// The owner's list is not built yet: the page stays empty.
void Ferrowind::create_myprojects_tab() {}
void Ferrowind::load_projects() {}
void Ferrowind::fetch_projects() {}
void Ferrowind::display_projects() {}
void Ferrowind::start_install_project(const QString&) {}
