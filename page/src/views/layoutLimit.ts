// The web view lays nothing out beyond about 33 million pixels. A list
// taller than this is drawn shrunk to it: the room above and below the drawn
// entries scaled, every entry still reached by scrolling, though no longer
// pixel for pixel.
export const MAX_HEIGHT = 16_000_000;
