/* An image is linked at 0 and relocates itself. Code, constants and data keep to pages of their own. */
ENTRY(ImageStart)

SECTIONS {
  . = 0x1000;
  .rsrc : { KEEP(*(.rsrc)) }
  .text ALIGN(0x1000) : { *(.text .text.*) }
  .rodata ALIGN(0x1000) : { *(.rodata .rodata.*) }
  .rela ALIGN(0x1000) : {
    gRelocations = .;
    *(.rela.*)
    gRelocationsEnd = .;
    gPackedRelocations = .;
    *(.relr.*)
    gPackedRelocationsEnd = .;
  }
  .data ALIGN(0x1000) : {
    gDataAddress = .;
    QUAD(ADDR(.data))
    gConstructors = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    gConstructorsEnd = .;
    *(.got .got.* .data .data.* .bss .bss.* COMMON)
  }
  /* One empty block, without which the loader takes the image for one that cannot move. */
  .reloc ALIGN(0x1000) : { LONG(0x1000) LONG(12) LONG(0) }
  .dynamic ALIGN(0x1000) : { *(.dynamic) }
  /DISCARD/ : { *(.eh_frame .note.* .comment) }
}
