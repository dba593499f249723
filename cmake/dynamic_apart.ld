/* Added to the linker's own script (INSERT): 140 KB that nothing touches between the relocated
   read-only data and the dynamic section.
   - The loader reads the dynamic section before it relocates; the kernel then maps the aligned
     64 KB around that read, and each page of relocated data in that window was made present
     read-only, only to be copied on the relocation's write: a far dearer fault than a first write.
   - After relocating, the loader makes that data read-only; the kernel then drops the stale
     translations of the range page by page when it spans 33 pages or fewer, and all at once when
     it spans more. On a paravirtualised machine each page's drop costs about 60 us, the whole
     flush a little over 100 us: the padding makes every module's range longer than 33 pages. */
SECTIONS
{
  .dynamic_apart : { BYTE(0); . = ALIGN(0x1000) + 0x22000; }
}
INSERT BEFORE .dynamic;
