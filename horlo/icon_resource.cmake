# Turns a text picture (32 rows of 32 letters) into resource script text for
# a 16-colour icon: one RT_ICON image (id 1) and the RT_GROUP_ICON `name`.
# Letters: . clear, k black, w white, g light grey, d dark grey.
function(horlo_icon_resource picture name output)
  file(STRINGS ${picture} rows REGEX "^[^;]")
  list(LENGTH rows count)
  if(NOT count EQUAL 32)
    message(FATAL_ERROR "${picture}: ${count} rows, want 32")
  endif()
  set(letters . k w g d)
  set(colours 0 0 15 7 8)  # indexes into the standard 16-colour palette
  set(clear 1 0 0 0 0)

  # Rows go bottom-up in an icon image.
  list(REVERSE rows)
  set(image "")
  set(mask "")
  foreach(row IN LISTS rows)
    string(LENGTH "${row}" width)
    if(NOT width EQUAL 32)
      message(FATAL_ERROR "${picture}: a row of ${width} letters, want 32: ${row}")
    endif()
    set(maskByte 0)
    set(maskBytes "")
    foreach(x RANGE 0 31)
      string(SUBSTRING "${row}" ${x} 1 letter)
      list(FIND letters "${letter}" at)
      if(at LESS 0)
        message(FATAL_ERROR "${picture}: unknown letter '${letter}' in ${row}")
      endif()
      list(GET colours ${at} colour)
      list(GET clear ${at} isClear)
      list(APPEND pixels ${colour})
      math(EXPR maskByte "(${maskByte} << 1) | ${isClear}")
      math(EXPR bit "${x} % 8")
      if(bit EQUAL 7)
        list(APPEND maskBytes ${maskByte})
        set(maskByte 0)
      endif()
    endforeach()
    # Four pixels make one little-endian word: two bytes of two nibbles each.
    foreach(x RANGE 0 31 4)
      math(EXPR x1 "${x} + 1")
      math(EXPR x2 "${x} + 2")
      math(EXPR x3 "${x} + 3")
      list(GET pixels ${x} p0)
      list(GET pixels ${x1} p1)
      list(GET pixels ${x2} p2)
      list(GET pixels ${x3} p3)
      math(EXPR word "(${p0} << 4) | ${p1} | (${p2} << 12) | (${p3} << 8)" OUTPUT_FORMAT HEXADECIMAL)
      string(APPEND image "${word}, ")
    endforeach()
    string(APPEND image "\n")
    list(GET maskBytes 0 b0)
    list(GET maskBytes 1 b1)
    list(GET maskBytes 2 b2)
    list(GET maskBytes 3 b3)
    math(EXPR w0 "${b0} | (${b1} << 8)" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR w1 "${b2} | (${b3} << 8)" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND mask "${w0}, ${w1},\n")
    set(pixels "")
  endforeach()
  string(REGEX REPLACE ",\n$" "\n" mask "${mask}")

  # header: size, width, height (image and mask), planes, bits, compression, image bytes, 4 x 0
  set(header "40L, 32L, 64L, 1, 4, 0L, 640L, 0L, 0L, 16L, 0L,")
  set(palette "0x000000L, 0x800000L, 0x008000L, 0x808000L, 0x000080L, 0x800080L, 0x008080L, 0xC0C0C0L,
0x808080L, 0xFF0000L, 0x00FF00L, 0xFFFF00L, 0x0000FFL, 0xFF00FFL, 0x00FFFFL, 0xFFFFFFL,")
  file(WRITE ${output} "// Made from ${picture}; edit that instead.
1 3
BEGIN
${header}
${palette}
${image}${mask}END

${name} 14
BEGIN
0, 1, 1, 0x2020, 0x0010, 1, 4, 744L, 1
END
")
endfunction()
