'use strict';
// Plain 8-bit bitmaps of a given size, served in place of the bar page's pictures.

function placeholderBmp(width, height) {
  const rowBytes = (width + 3) & ~3;
  const paletteBytes = 256 * 4;
  const offset = 14 + 40 + paletteBytes;
  const bmp = Buffer.alloc(offset + rowBytes * height);
  bmp.write('BM', 0, 'latin1');
  bmp.writeUInt32LE(bmp.length, 2);
  bmp.writeUInt32LE(offset, 10);
  bmp.writeUInt32LE(40, 14);
  bmp.writeInt32LE(width, 18);
  bmp.writeInt32LE(height, 22);
  bmp.writeUInt16LE(1, 26);
  bmp.writeUInt16LE(8, 28);
  bmp.writeUInt32LE(rowBytes * height, 34);
  bmp.writeUInt32LE(256, 46);
  bmp.writeUInt32LE(0xdfdfdf, 54);  // palette entry 0: grey; every pixel uses it
  return bmp;
}

module.exports = { placeholderBmp };
