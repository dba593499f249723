/* Added to the linker's own script (INSERT): 60 KB that nothing touches between the relocated
   read-only data and the dynamic section. The loader reads the dynamic section before it
   relocates; the kernel then maps the aligned 64 KB around that read, and each page of relocated
   data in that window was made present read-only, only to be copied on the relocation's write:
   a far dearer fault than a first write. */
SECTIONS
{
  .dynamic_apart : { BYTE(0); . = ALIGN(0x1000) + 0xF000; }
}
INSERT BEFORE .dynamic;
