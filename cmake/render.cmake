# The virtual printer: the ESC/P interpreter (no drawing library), the cairo
# drawing layer and the cassfold-render program that joins them. Only
# cassfold-render links cairo and fontconfig; cassfold starts it when a run
# renders.

cassfold_module(cassfold_render src/render)
