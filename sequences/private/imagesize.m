function [framesize, kind] = imagesize(file)
% The [rows cols] of the image file from its header alone: PNG and JPEG
% headers are read here (a few bytes each, so that a long sequence is
% checked in moments; FOLDER_HEADERS has libjpeg read a folder's JPEG
% headers where FRAMEPIPE is built), other types through IMFINFO; [] when
% the header gives no size. kind is 'jpeg' for a JPEG, 'png' for a PNG of 8-bit
% grey or colour samples (the frames ffmpeg gives as IMREAD does, bytes for
% bytes) and '' for any other. A file that is not a regular file or cannot be opened
% is refused by name (see OPENFILE).
framesize = [];
kind = '';
fid = openfile(file, 'frame', 'ieee-be');
% A PNG's size and sample type lie in its first 26 bytes.
block = fread(fid, 26, 'uint8=>double')';
n = numel(block);
if n >= 8 && all(block(1:8) == [137 80 78 71 13 10 26 10])
  % PNG: the IHDR chunk comes first, width then height as 32-bit words,
  % then the bit depth of a sample.
  if n >= 24
    framesize = [block(21:24) * 256 .^ (3:-1:0)', block(17:20) * 256 .^ (3:-1:0)'];
    % 8-bit grey or colour, with or without alpha; a palette's colours
    % ffmpeg does not convert exactly.
    if n >= 26 && block(25) == 8 && block(26) ~= 3
      kind = 'png';
    end
  end
elseif n >= 2 && block(1) == 255 && block(2) == 216
  framesize = jpeg_size(fid);
  kind = 'jpeg';
else
  fclose(fid);
  try
    info = imfinfo(file);
    framesize = [info(1).Height info(1).Width];
  catch
  end
  return;
end
fclose(fid);
end

function framesize = jpeg_size(fid)
% Walks the JPEG segments to the first start-of-frame, which holds the
% precision, height and width.
framesize = [];
fseek(fid, 2, 'bof');
while true
  byte = fread(fid, 1, 'uint8');
  if isempty(byte) || byte ~= 255
    return;
  end
  marker = 255;
  while marker == 255
    marker = fread(fid, 1, 'uint8');
  end
  if isempty(marker)
    return;
  end
  if marker == 1 || (marker >= 208 && marker <= 215)
    continue;  % markers without a segment
  end
  seglength = fread(fid, 1, 'uint16');
  if isempty(seglength) || seglength < 2
    return;
  end
  if marker >= 192 && marker <= 207 && ~any(marker == [196 200 204])
    fread(fid, 1, 'uint8');
    hw = fread(fid, 2, 'uint16')';
    if numel(hw) == 2 && all(hw > 0)
      framesize = hw;
    end
    return;
  end
  fseek(fid, seglength - 2, 'cof');
end
end
