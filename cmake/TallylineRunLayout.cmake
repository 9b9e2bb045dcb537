# The run layout inside the build tree, the same as where the program is installed:
#   bin/tallydesk, the engine and plug-in libraries beside it (found through $ORIGIN),
#   bin/data/app.so and bin/data/<asset folder>/assets/l10n/*.json.
# A freshly built tallydesk therefore runs in place.
set(TALLYLINE_RUN_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(TALLYLINE_DATA_DIRECTORY ${TALLYLINE_RUN_DIRECTORY}/data)
# Must match TALLYLINE_ASSET_FOLDER_NAME in src/engine/tallyline_engine.h.
set(TALLYLINE_ASSET_FOLDER tallyline_assets)
