# Reads rows of a screen (one row of 32-bit pixels a line, from the top of the die grid) and
# prints one line per grid row: for each of its 10 cells a signature of the cell's pixels, marked
# with "!" when the cell is of one colour only. A die picture drawn at its own size gives the same
# signature wherever it lies. Variables: left (x of the first column), pitch, size (of a cell).
{
  dy = NR - 1
  row = int(dy / pitch)
  if (row >= 8 || dy % pitch >= size) next
  for (col = 0; col < 10; col++) {
    cell = row * 10 + col
    for (x = left + pitch * col; x < left + pitch * col + size; x++) {
      pixel = $(x + 1)
      signature[cell] = (signature[cell] * 31 + pixel) % 2147483629
      if (!(cell in first)) first[cell] = pixel
      else if (pixel != first[cell]) mixed[cell] = 1
    }
  }
}
END {
  for (row = 0; row < 8; row++) {
    line = ""
    for (col = 0; col < 10; col++) {
      cell = row * 10 + col
      line = line " " signature[cell] (cell in mixed ? "" : "!")
    }
    print substr(line, 2)
  }
}
